#include "app/runner/ContentLocation.h"

#include <system_error>

namespace Redvale {

std::filesystem::path DataFolderFor(const std::filesystem::path& executable) {
    // <prefix>/bin/redvale -> <prefix>/share/redvale; build/<preset>/app/redvale -> build/<preset>/share/redvale.
    return executable.parent_path().parent_path() / "share" / "redvale";
}

std::filesystem::path ModuleFolderFor(const std::filesystem::path& executable) {
    return executable.parent_path().parent_path() / "lib" / "redvale";
}

std::filesystem::path RunningExecutable(const std::filesystem::path& fallback) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    // A relative argv[0] is relative to where the app was started, which is still the folder now.
    std::filesystem::path absolute = std::filesystem::absolute(fallback, ec);
    return ec ? fallback : absolute;
}

std::filesystem::path DefaultContentDir(const std::filesystem::path& argv0) {
    return DataFolderFor(RunningExecutable(argv0)) / "content";
}

}  // namespace Redvale
