#pragma once
// Where the app finds its shipped data: beside its own executable, so an installed or moved tree
// works wherever it is started from.
#include <filesystem>

namespace Redvale {

/// The folder the data of an executable at `executable` lives in: `<prefix>/share/redvale` for
/// `<prefix>/bin/redvale`. The build tree has the same shape (its `share/redvale` links to the
/// source tree's `content/` and `scenarios/`), so the rule holds there too.
[[nodiscard]] std::filesystem::path DataFolderFor(const std::filesystem::path& executable);

/// The folder the separately loaded backends of an executable at `executable` live in:
/// `<prefix>/lib/redvale` for `<prefix>/bin/redvale` (the build tree has the same shape).
[[nodiscard]] std::filesystem::path ModuleFolderFor(const std::filesystem::path& executable);

/// The running executable's path (from /proc/self/exe), or `fallback` (argv[0]) when that cannot
/// be read.
[[nodiscard]] std::filesystem::path RunningExecutable(const std::filesystem::path& fallback);

/// The default `--content` folder of the running executable: `DataFolderFor(exe) / "content"`.
[[nodiscard]] std::filesystem::path DefaultContentDir(const std::filesystem::path& argv0);

}  // namespace Redvale
