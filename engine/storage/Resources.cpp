/*
 * Turns a requested file name into a real path inside the content or data folder, and reads
 * content files under a size limit. Locate and LocateDataFile pick the folder and share
 * LocateUnder, which resolves links before it checks place, type and size. Load runs Locate and
 * passes the resolved path to Storage; LoadText and LoadSpritePicture check or complete the name
 * and then call Load. Failures come back as values that carry the reason.
 */
#include "engine/storage/Resources.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>

#include <sys/stat.h>

#include "engine/core/Strings.h"
#include "engine/platform/Application.h"

namespace Rv {
namespace {

namespace fs = std::filesystem;

// Compares whole path components, not characters: for the root /data/app, /data/app/x is inside
// but /data/application is not. Both paths must already be resolved, since a ".." here would be
// compared as a plain name. The root itself counts as inside.
bool IsWithin(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;  // a trailing separator on the root
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

ContentPath Refused(const fs::path& shown, std::string reason, bool notFound = false) {
    ContentPath out;
    out.error = Str("Cannot read '", shown.string(), "': ", reason);
    out.notFound = notFound;
    return out;
}

// The real path: every link and ".." resolved; empty with `err` set when it does not resolve.
fs::path RealPath(const fs::path& path, int& err) {
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer) == nullptr) {
        err = errno;
        return {};
    }
    return fs::path(buffer);
}

}  // namespace

size_t Resources::MaxBytes(ContentKind kind) noexcept {
    constexpr size_t MB = size_t{1} << 20;
    switch (kind) {
        case ContentKind::Text: return 16 * MB;
        case ContentKind::Audio: return 64 * MB;
        case ContentKind::Image: return 32 * MB;
        case ContentKind::VideoSidecar: return 1 * MB;
        case ContentKind::Video: return 1024 * MB;
    }
    // Reached just for a value outside the enum, which gets the text limit.
    return 16 * MB;
}

ContentPath Resources::Locate(const fs::path& path, ContentKind kind) {
    if (path.empty()) return Refused(path, "no file named");
    const std::string& contentPath = Application::ContentPath();
    if (contentPath.empty()) return Refused(path, "there is no content folder");
    return LocateUnder(contentPath, path, kind, "content");
}

ContentPath Resources::LocateDataFile(const fs::path& path, ContentKind kind) {
    if (path.empty()) return Refused(path, "no file named");
    const std::string& dataPath = Application::PersistentDataPath();
    if (dataPath.empty()) return Refused(path, "there is no data folder");
    return LocateUnder(dataPath, path, kind, "data");
}

ContentPath Resources::LocateUnder(const std::string& contentPath, const fs::path& path, ContentKind kind,
                                   const char* folderName) {
    int err = 0;
    const fs::path root = RealPath(contentPath, err);
    if (root.empty())
        return Refused(path, Str("the ", folderName, " folder '", contentPath, "' is unusable: ",
                                 std::generic_category().message(err)));

    // A path relative to the folder, else one the lookup made (relative to the working folder
    // or absolute); either way the real path decides.
    fs::path candidate = path;
    // The folder's own entry wins over one in the working folder. symlink_status does not follow
    // links, so even a dangling link in the folder is chosen. A name found in neither place also
    // becomes a folder path, and is then reported as not found.
    if (path.is_relative()) {
        std::error_code ec;
        const fs::path inRoot = fs::path(contentPath) / path;
        if (fs::symlink_status(inRoot, ec).type() != fs::file_type::not_found || !fs::exists(path, ec))
            candidate = inRoot;
    }
    const fs::path real = RealPath(candidate, err);
    if (real.empty()) {
        // ENOTDIR means that a parent in the path is a file, so the named file cannot exist
        // either.
        const bool missing = err == ENOENT || err == ENOTDIR;
        return Refused(path, missing ? std::string("not found") : std::generic_category().message(err), missing);
    }
    // Has to follow RealPath: a link inside the folder may point out of it, which shows only in
    // the resolved path.
    if (!IsWithin(root, real)) return Refused(path, Str("leaves the ", folderName, " folder"));
    struct stat info {};
    if (::stat(real.c_str(), &info) != 0) return Refused(path, std::generic_category().message(errno));
    if (!S_ISREG(info.st_mode)) return Refused(path, "not a regular file");
    // A file of exactly the limit passes.
    if (static_cast<unsigned long long>(info.st_size) > MaxBytes(kind))
        return Refused(path, Storage::SizeLimitText(MaxBytes(kind)));
    ContentPath out;
    out.path = real;
    return out;
}

// Keeps `notFound` from the lookup, so callers can tell a missing file from one that was refused.
TextResult Resources::Load(const fs::path& path, ContentKind kind) {
    const ContentPath found = Locate(path, kind);
    if (!found) {
        TextResult failed = TextResult::Fail(found.error);
        failed.notFound = found.notFound;
        return failed;
    }
    // The reader checks the type and size again on the file it opened, in case it changed.
    TextResult read = Storage::ReadAllText(found.path, MaxBytes(kind));
    if (!read) read.error = Str("Cannot read '", path.string(), "': ", read.error);
    return read;
}

TextResult Resources::LoadSpritePicture(const fs::path& path) {
    fs::path file = path;
    // "hero" becomes "hero.png" while "hero.jpg" stays as it is. A name such as "hero.v2" counts
    // as having an extension and gets nothing added.
    if (!file.has_extension()) file += ".png";
    return Load(file, ContentKind::Image);
}

TextResult Resources::LoadText(std::string_view relativePath) {
    const fs::path relative(relativePath);
    if (relative.empty()) return TextResult::Fail("Resource path is empty");
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return TextResult::Fail(Str("Resource path must be relative to the content folder: ", relativePath));
    // Refuses a ".." anywhere in the name, even in "a/../b", which would end up inside the folder.
    for (const fs::path& part : relative)
        if (part == "..") return TextResult::Fail(Str("Resource path leaves the content folder: ", relativePath));
    return Load(relative, ContentKind::Text);
}

}  // namespace Rv
