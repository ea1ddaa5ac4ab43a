#pragma once
// Read-only data shipped with the app, addressed by paths relative to the content folder
// (Rv::Application::ContentPath()). Paths come from data files, so they are kept inside that folder.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tenvar {

/// True for a relative path that cannot leave the folder it is resolved in: not empty, not
/// absolute, no "." or ".." component, no backslash or NUL.
[[nodiscard]] bool IsContainedRelativePath(std::string_view path) noexcept;

/// The outcome of reading one text resource.
struct TextResource {
    enum class Status { Ok, Missing, Error };
    Status status = Status::Missing;
    std::string text;    ///< the whole file when Ok
    std::string reason;  ///< what went wrong when Error
};

/// Reads the whole file at `relativePath` under the content folder. A path that would leave the
/// folder is an error; a file that is not there is Missing.
[[nodiscard]] TextResource ReadContentText(std::string_view relativePath);

/// The outcome of looking a resource up: Ok with its full path, Missing, or Error with a reason.
struct ResourceLookup {
    TextResource::Status status = TextResource::Status::Missing;
    std::string path;
    std::string reason;
};

/// Finds the file at `relativePath`, or, when the path names no file, at `relativePath` followed by
/// one of `extensions` in order (resources are named without their file extension).
[[nodiscard]] ResourceLookup FindContentFile(std::string_view relativePath,
                                             std::span<const std::string_view> extensions);

}  // namespace Tenvar
