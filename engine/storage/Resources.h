#pragma once
// Read-only data shipped with the app, in the content folder (Application::ContentPath()). Every
// read of a content file goes through here: the file's real path (links resolved) must lie inside
// the content folder, it must be a regular file, and it may be no larger than its kind allows.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/Storage.h"

namespace Rv {

/// What a content file holds; each kind has its own size limit.
enum class ContentKind { Text, Audio, Image, VideoSidecar, Video };

/// A content file's real path, or why it may not be read.
struct ContentPath {
    std::filesystem::path path;  ///< the resolved path; empty on failure
    std::string error;           ///< "Cannot read '<file>': <reason>"
    bool notFound = false;
    [[nodiscard]] explicit operator bool() const noexcept { return !path.empty(); }
};

class Resources {
public:
    [[nodiscard]] static size_t MaxBytes(ContentKind kind) noexcept;

    /// Finds a content file: `path` relative to the content folder, or a path the content
    /// lookup already made from that folder. Refused with the reason: "leaves the content
    /// folder" (a ".." or a link out included), "not a regular file", "larger than N MB".
    /// Nothing is opened, so a FIFO or device never blocks.
    [[nodiscard]] static ContentPath Locate(const std::filesystem::path& path, ContentKind kind);
    /// The same checks for a file the app wrote into its persistent data folder (its own
    /// recording): the real path must lie inside that folder.
    [[nodiscard]] static ContentPath LocateDataFile(const std::filesystem::path& path, ContentKind kind);
    /// Locate, then the whole file (bytes, for binary kinds too).
    [[nodiscard]] static TextResult Load(const std::filesystem::path& path, ContentKind kind);
    /// A sprite's picture: Load as an image, with ".png" added to a path named without an
    /// extension (as content data names its sprites at times).
    [[nodiscard]] static TextResult LoadSpritePicture(const std::filesystem::path& path);
    /// Reads a text file by its path relative to the content folder; absolute paths are refused.
    [[nodiscard]] static TextResult LoadText(std::string_view relativePath);

private:
    [[nodiscard]] static ContentPath LocateUnder(const std::string& folder, const std::filesystem::path& path,
                                                 ContentKind kind, const char* folderName);
};

}  // namespace Rv
