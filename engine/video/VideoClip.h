#pragma once
// A video file and what the player needs to know about it before decoding a frame. The metadata
// comes from a sidecar "<name>.json" next to "<name>.mp4" (written by scripts/make_videos.sh), so
// the engine needs no demuxer to know lengths and frame counts.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Rv {

class VideoClip {
public:
    VideoClip(std::string originalPath, double length, int64_t frameCount, double frameRate, int width,
              int height) noexcept;

    /// Path of the video file itself.
    [[nodiscard]] const std::string& OriginalPath() const noexcept { return _originalPath; }
    /// File name without folder and extension.
    [[nodiscard]] std::string Name() const;
    /// Seconds.
    [[nodiscard]] double Length() const noexcept { return _length; }
    [[nodiscard]] int64_t FrameCount() const noexcept { return _frameCount; }
    /// Frames per second.
    [[nodiscard]] double FrameRate() const noexcept { return _frameRate; }
    [[nodiscard]] int Width() const noexcept { return _width; }
    [[nodiscard]] int Height() const noexcept { return _height; }

    /// The sidecar metadata file of a video file: the same path with ".json" for its extension.
    [[nodiscard]] static std::string MetadataPath(std::string_view videoPath);

private:
    std::string _originalPath;
    double _length;
    int64_t _frameCount;
    double _frameRate;
    int _width;
    int _height;
};

/// A clip, or the reason it could not be opened.
struct VideoClipResult {
    std::shared_ptr<const VideoClip> clip;
    std::string reason;
    [[nodiscard]] explicit operator bool() const noexcept { return clip != nullptr; }
};

/// Reads the sidecar metadata of the video file at `videoPath` (an absolute or working-folder
/// path). The video file itself must exist; bad or missing metadata is a reason, never a throw.
[[nodiscard]] VideoClipResult LoadVideoClip(std::string_view videoPath);
/// The same from the metadata text itself (tests, tools).
[[nodiscard]] VideoClipResult ParseVideoClip(std::string_view videoPath, std::string_view metadataJson);

}  // namespace Rv
