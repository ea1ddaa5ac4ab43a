/*
 * Turns a video path into an immutable VideoClip, or into a null clip with a reason text.
 * LoadVideoClip finds the video and its sidecar, reads the sidecar and passes the text to
 * ParseVideoClip, which checks the numbers before it builds the clip. The video's own bytes are
 * not read here.
 */
#include "engine/video/VideoClip.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"
#include "engine/storage/Resources.h"

namespace Rv {

VideoClip::VideoClip(std::string originalPath, double length, int64_t frameCount, double frameRate, int width,
                     int height) noexcept
    : _originalPath(std::move(originalPath)),
      _length(length),
      _frameCount(frameCount),
      _frameRate(frameRate),
      _width(width),
      _height(height) {}

std::string VideoClip::Name() const { return std::filesystem::path(_originalPath).stem().string(); }

// Only the last extension is replaced: "intro.v2.mp4" gives "intro.v2.json".
std::string VideoClip::MetadataPath(std::string_view videoPath) {
    return std::filesystem::path(videoPath).replace_extension(".json").string();
}

VideoClipResult ParseVideoClip(std::string_view videoPath, std::string_view metadataJson) {
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and is tested on the next line.
    const nlohmann::json root = nlohmann::json::parse(metadataJson, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return {nullptr, Str("Bad video metadata for ", videoPath)};
    // A missing or non-numeric entry reads as -1, which fails the range checks below, so absent
    // and negative values are refused alike.
    const auto number = [&root](const char* key) -> double {
        const auto it = root.find(key);
        return it != root.end() && it->is_number() ? it->get<double>() : -1.0;
    };
    const double length = number("length");
    const double frameCount = number("frameCount");
    const double frameRate = number("frameRate");
    const double width = number("width");
    const double height = number("height");
    // Every value must be there and sane: a NaN or negative length would reach seek arithmetic.
    const bool valid = std::isfinite(length) && length >= 0.0 && std::isfinite(frameCount) && frameCount >= 0.0 &&
                       frameCount < 1e9 && std::isfinite(frameRate) && frameRate > 0.0 && frameRate < 1000.0 &&
                       width >= 0.0 && width < 1e5 && height >= 0.0 && height < 1e5;
    if (!valid) return {nullptr, Str("Bad video metadata for ", videoPath)};
    // The upper bounds checked above keep these casts in range. They drop fractions, so a width of
    // 639.5 becomes 639.
    return {std::make_shared<const VideoClip>(std::string(videoPath), length, static_cast<int64_t>(frameCount),
                                              frameRate, static_cast<int>(width), static_cast<int>(height)),
            {}};
}

VideoClipResult LoadVideoClip(std::string_view videoPath) {
    // A shipped video, or the app's own recording in its data folder (played in the share view).
    const std::filesystem::path asked(videoPath);
    const std::filesystem::path sidecar(VideoClip::MetadataPath(videoPath));
    ContentPath video = Resources::Locate(asked, ContentKind::Video);
    // The sidecar is looked up only once the video is found, so a missing video is reported as
    // such and not as missing metadata.
    ContentPath metadataPath = video ? Resources::Locate(sidecar, ContentKind::VideoSidecar) : ContentPath{};
    // Only an absolute path gets the second lookup. Both paths are replaced together, so clip and
    // metadata come from the same place; if this lookup finds nothing, the first one's error is
    // kept for the report.
    if (!video && asked.is_absolute()) {
        if (ContentPath own = Resources::LocateDataFile(asked, ContentKind::Video)) {
            video = std::move(own);
            metadataPath = Resources::LocateDataFile(sidecar, ContentKind::VideoSidecar);
        }
    }
    if (!video) return {nullptr, video.notFound ? Str("Video file not found ", videoPath) : video.error};
    if (!metadataPath)
        return {nullptr, metadataPath.notFound ? Str("Video metadata not found for ", videoPath) : metadataPath.error};
    TextResult metadata = Storage::ReadAllText(metadataPath.path, Resources::MaxBytes(ContentKind::VideoSidecar));
    if (!metadata) return {nullptr, Str("Cannot read '", sidecar.string(), "': ", metadata.error)};
    // The player opens the file by the path that was checked, not by one a link could redirect.
    return ParseVideoClip(video.path.string(), *metadata.text);
}

}  // namespace Rv
