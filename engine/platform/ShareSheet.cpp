/*
 * Delivers shared files without a system dialog. One sheet copies them into a picture or video
 * folder under time-stamped names; another only records what was asked and reports success. The
 * folders come from the user's desktop settings, with Pictures and Videos under home as fallbacks.
 * A single installed sheet serves the process, and both kinds call `onResult` before Open returns.
 */
#include "engine/platform/ShareSheet.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

namespace Rv {

std::string_view EnumName(ShareResult r) noexcept {
    switch (r) {
        case ShareResult::Success: return "Success";
        case ShareResult::Failed: return "Failed";
        case ShareResult::Cancelled: return "Cancelled";
    }
    return {};
}

namespace {

bool IsPicture(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// Local time as eight date digits, a hyphen and six time digits. It resolves whole seconds only,
// so callers must expect equal stamps.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

/// The value of `key` in a user-dirs file: `KEY="$HOME/Folder"` or `KEY="/abs/path"`.
std::optional<std::filesystem::path> UserDir(const std::filesystem::path& file, std::string_view key,
                                             const std::filesystem::path& home) {
    // If the file cannot be opened, the first getline fails and the caller gets nullopt, hence its
    // fallback.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind(key, 0) != 0) continue;
        const size_t eq = line.find('=', key.size());
        // The prefix test above also accepts longer keys: `XDG_VIDEOS_DIR_X=` starts with
        // `XDG_VIDEOS_DIR`, but its '=' is not right after the key.
        if (eq != key.size()) continue;
        std::string value = line.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) {
            // `$HOME/Media/Clips` leaves `Media/Clips`. The leading slashes must go, because
            // joining an absolute path onto `home` would discard `home`.
            std::string rest = value.substr(5);
            while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
            // "$HOME/" alone means the entry is turned off: the fallback folder is used.
            if (rest.empty()) return std::nullopt;
            return home / rest;
        }
        // A relative value is ignored and the search goes on with the next line.
        if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
    }
    return std::nullopt;
}

}  // namespace

FolderShareSheet::FolderShareSheet(std::filesystem::path pictures, std::filesystem::path videos)
    : _pictures(std::move(pictures)), _videos(std::move(videos)) {}

void FolderShareSheet::Open(ShareRequest request) {
    // An empty request fails. Otherwise one bad file turns the whole result to Failed, though the
    // remaining files are still copied.
    ShareResult result = request.files.empty() ? ShareResult::Failed : ShareResult::Success;
    std::string target;
    for (const std::string& name : request.files) {
        const std::filesystem::path file(name);
        const std::filesystem::path& folder = IsPicture(file) ? _pictures : _videos;
        // The callback receives the folder of the last file handled, even if that copy failed.
        target = folder.string();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string stem = "redvale-" + TimeStamp();
        std::filesystem::path out = folder / (stem + file.extension().string());
        // Three pictures shared within one second become `stem.png`, `stem-2.png` and
        // `stem-3.png`.
        for (int n = 2; std::filesystem::exists(out, ec); ++n)
            out = folder / (stem + "-" + std::to_string(n) + file.extension().string());
        ec.clear();
        // With copy_options::none an existing target is an error rather than being overwritten.
        if (!std::filesystem::is_regular_file(file, ec) ||
            !std::filesystem::copy_file(file, out, std::filesystem::copy_options::none, ec) || ec) {
            result = ShareResult::Failed;
            continue;
        }
        _written.push_back(out);
    }
    if (request.onResult) request.onResult(result, target);
}

std::pair<std::filesystem::path, std::filesystem::path> FolderShareSheet::UserFolders(
    const std::filesystem::path& home, const std::optional<std::filesystem::path>& configHome) {
    // An empty configuration path counts as unset.
    const std::filesystem::path config = (configHome && !configHome->empty() ? *configHome : home / ".config");
    const std::filesystem::path file = config / "user-dirs.dirs";
    return {UserDir(file, "XDG_PICTURES_DIR", home).value_or(home / "Pictures"),
            UserDir(file, "XDG_VIDEOS_DIR", home).value_or(home / "Videos")};
}

std::pair<std::filesystem::path, std::filesystem::path> FolderShareSheet::UserFolders() {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Without a usable HOME, the current directory stands in for it.
    return UserFolders(home && *home ? std::filesystem::path(home) : std::filesystem::current_path(),
                       config && *config ? std::optional<std::filesystem::path>(config) : std::nullopt);
}

void RecordingShareSheet::Open(ShareRequest request) {
    _requests.push_back(request.files);
    if (request.onResult) request.onResult(ShareResult::Success, "");
}

namespace {

std::shared_ptr<IShareSheet>& Installed() {
    // A function-local static is built on first use, so it works even when called during another
    // file's static initialization.
    static std::shared_ptr<IShareSheet> sheet;
    return sheet;
}

}  // namespace

void ShareSheet::Set(std::shared_ptr<IShareSheet> sheet) noexcept { Installed() = std::move(sheet); }

// The reference stays valid only while the sheet is installed or owned elsewhere. After
// Set(nullptr), the next call creates a fresh recording sheet.
IShareSheet& ShareSheet::Current() {
    auto& sheet = Installed();
    if (!sheet) sheet = std::make_shared<RecordingShareSheet>();
    return *sheet;
}

}  // namespace Rv
