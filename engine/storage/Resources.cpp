#include "engine/storage/Resources.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Strings.h"
#include "engine/platform/Application.h"

namespace Rv {
namespace {

namespace fs = std::filesystem;

bool IsWithin(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;  // a trailing separator on the root
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

}  // namespace

TextResult Resources::LoadText(std::string_view relativePath) {
    const fs::path relative(relativePath);
    if (relative.empty()) return TextResult::Fail("Resource path is empty");
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return TextResult::Fail(Str("Resource path must be relative to the content folder: ", relativePath));
    for (const fs::path& part : relative)
        if (part == "..")
            return TextResult::Fail(Str("Resource path leaves the content folder: ", relativePath));

    const std::string& contentPath = Application::ContentPath();
    if (contentPath.empty()) return TextResult::Fail(Str("No content folder to load '", relativePath, "' from"));

    // A symbolic link inside the content folder could still point elsewhere: compare the
    // resolved paths as well.
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(contentPath), ec);
    if (ec) return TextResult::Fail(Str("Content folder unavailable: ", contentPath, ": ", ec.message()));
    const fs::path full = fs::weakly_canonical(root / relative, ec);
    if (ec) return TextResult::Fail(Str("Resource not found: ", relativePath, ": ", ec.message()));
    if (!IsWithin(root, full))
        return TextResult::Fail(Str("Resource path leaves the content folder: ", relativePath));
    if (!fs::is_regular_file(full, ec)) return TextResult::Fail(Str("Resource not found: ", relativePath));
    return Storage::ReadAllText(full);
}

}  // namespace Rv
