#pragma once
// Reads back the picture of the current frame. A drawing backend installs its own source; the
// headless one answers an image of the screen's size cleared to the main camera's background.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace Rv {

class ScreenCapture {
public:
    using Source = std::function<std::shared_ptr<Texture2D>()>;

    /// A new texture of the screen's size; call it after the frame is drawn (end of frame).
    [[nodiscard]] static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
    /// Writes the current frame as a PNG file at `path`; false when encoding or writing fails.
    static bool CaptureScreenshot(const std::string& path);
    /// Replaces the source; an empty function restores the headless one.
    static void SetSource(Source source);
};

}  // namespace Rv
