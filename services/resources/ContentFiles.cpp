/*
 * Locates and reads files shipped in the content folder. Each public lookup first passes its path
 * through IsContainedRelativePath, a check on the text alone that touches no disk, and refuses the
 * path with an Error if it fails. Results start out as Missing, so a file that is not there needs
 * no assignment, while Ok and Error are set explicitly.
 */
#include "services/resources/ContentFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/storage/Resources.h"

namespace Tenvar {
namespace {

// Joining with an absolute right-hand path would drop the content folder, so the path must have
// passed IsContainedRelativePath first.
std::filesystem::path Resolve(std::string_view relativePath) {
    return std::filesystem::path(Rv::Application::ContentPath()) / std::filesystem::path(relativePath);
}

}  // namespace

bool IsContainedRelativePath(std::string_view path) noexcept {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        // The last part has no slash after it, so npos is cut to the path's length. For "a/../b"
        // the parts are "a" and then "..", which fails. Empty parts, as in "a//b" or "a/", pass.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "." || part == "..") return false;
        if (part.size() >= 2 && part[1] == ':') return false;  // a drive name
        start = end + 1;
    }
    return true;
}

TextResource ReadContentText(std::string_view relativePath) {
    TextResource result;
    if (!IsContainedRelativePath(relativePath)) {
        result.status = TextResource::Status::Error;
        result.reason = "path leaves the content folder: " + std::string(relativePath);
        return result;
    }
    // The engine's reader also refuses links that resolve outside the content folder, FIFOs,
    // devices and oversized files.
    Rv::TextResult read = Rv::Resources::LoadText(relativePath);
    if (!read) {
        // A missing file is not an error: the status stays Missing and the reason stays empty.
        if (!read.notFound) {
            result.status = TextResource::Status::Error;
            result.reason = std::move(read.error);
        }
        return result;
    }
    result.status = TextResource::Status::Ok;
    result.text = std::move(*read.text);
    return result;
}

ResourceLookup FindContentFile(std::string_view relativePath, std::span<const std::string_view> extensions) {
    ResourceLookup result;
    if (!IsContainedRelativePath(relativePath)) {
        result.status = TextResource::Status::Error;
        result.reason = "path leaves the content folder";
        return result;
    }
    const std::filesystem::path base = Resolve(relativePath);
    // Returns true to end the search, on a hit as well as on an error. A directory with the wanted
    // name is a plain miss.
    auto check = [&result](const std::filesystem::path& candidate) {
        std::error_code ec;
        const bool found = std::filesystem::is_regular_file(candidate, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            result.status = TextResource::Status::Error;
            result.reason = ec.message();
            return true;
        }
        if (!found) return false;
        result.status = TextResource::Status::Ok;
        result.path = candidate.string();
        return true;
    };
    if (check(base)) return result;
    for (const std::string_view ext : extensions) {
        std::filesystem::path candidate = base;
        // Appends to the last name without a separator and replaces nothing: "img/v1.2" with
        // ".png" gives "img/v1.2.png". Extensions therefore carry their own dot.
        candidate += std::string(ext);
        if (check(candidate)) return result;
    }
    return result;
}

}  // namespace Tenvar
