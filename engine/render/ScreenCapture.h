#pragma once
// Reads back the picture of the current frame. A drawing backend installs its own source; the
// headless one answers an image of the screen's size cleared to the main camera's background.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace Rv {

class ScreenCapture {
public:
    using Source = std::function<std::shared_ptr<Texture2D>()>;
    /// Reads the frame into `rgba` (RGBA bytes, bottom row first), resizing it only when the size
    /// changed, and sets the size; false when there is no picture yet.
    using IntoSource = std::function<bool(std::vector<uint8_t>& rgba, int& width, int& height)>;

    /// A new texture of the screen's size; call it after the frame is drawn (end of frame).
    [[nodiscard]] static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
    /// Writes the current frame as a PNG file at `path`; false when encoding or writing fails.
    static bool CaptureScreenshot(const std::string& path);
    /// The current frame into a buffer the caller keeps (the video recorder's hand-off). The
    /// headless picture is the main camera's background with the frame number on it, so that
    /// frames of a recording differ.
    static void CaptureInto(std::vector<uint8_t>& rgba, int& width, int& height);
    /// Replaces the sources; empty functions restore the headless ones.
    static void SetSource(Source source, IntoSource into = {});
};

}  // namespace Rv
