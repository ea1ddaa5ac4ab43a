#pragma once
// The platform's share sheet: a request carries files, opening it hands them to a target, and a
// callback tells how it went and where they went. On a desktop the target is a folder (the
// user's pictures or videos folder, or one given on the command line) and the files are copied
// there under a time-stamped name; a headless run records the request and answers success.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rv {

enum class ShareResult { Success, Failed, Cancelled };

std::string_view EnumName(ShareResult r) noexcept;

struct ShareRequest {
    std::vector<std::string> files;
    /// The result and the chosen target (here: the folder the files went to).
    std::function<void(ShareResult, const std::string& target)> onResult;
};

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    /// Hands the request's files over and calls its onResult (now or later, on the main thread).
    virtual void Open(ShareRequest request) = 0;
};

/// Copies every file into a folder, named `redvale-<date>-<time>[-n].<ext>` so nothing is
/// overwritten. Pictures (.png, .jpg) go to `pictures`, everything else to `videos`; the folders
/// are made when missing. A failed copy answers Failed with the folder.
class FolderShareSheet final : public IShareSheet {
public:
    FolderShareSheet(std::filesystem::path pictures, std::filesystem::path videos);
    /// Both kinds into one folder.
    explicit FolderShareSheet(std::filesystem::path folder) : FolderShareSheet(folder, folder) {}

    void Open(ShareRequest request) override;
    /// The files written, in order.
    [[nodiscard]] const std::vector<std::filesystem::path>& Written() const noexcept { return _written; }

    /// The user's pictures and videos folders: XDG_PICTURES_DIR / XDG_VIDEOS_DIR from
    /// `$XDG_CONFIG_HOME/user-dirs.dirs` (else `~/.config/user-dirs.dirs`), falling back to
    /// `~/Pictures` and `~/Videos`. `home` and `configHome` stand for the environment.
    [[nodiscard]] static std::pair<std::filesystem::path, std::filesystem::path> UserFolders(
        const std::filesystem::path& home, const std::optional<std::filesystem::path>& configHome);
    /// The same from the process environment.
    [[nodiscard]] static std::pair<std::filesystem::path, std::filesystem::path> UserFolders();

private:
    std::filesystem::path _pictures;
    std::filesystem::path _videos;
    std::vector<std::filesystem::path> _written;
};

/// Remembers every request and answers Success with no target (the headless run's sheet).
class RecordingShareSheet final : public IShareSheet {
public:
    void Open(ShareRequest request) override;
    [[nodiscard]] const std::vector<std::vector<std::string>>& Requests() const noexcept { return _requests; }

private:
    std::vector<std::vector<std::string>> _requests;
};

class ShareSheet {
public:
    /// The sheet SharingController opens; none: a RecordingShareSheet of its own.
    static void Set(std::shared_ptr<IShareSheet> sheet) noexcept;
    [[nodiscard]] static IShareSheet& Current();
};

}  // namespace Rv
