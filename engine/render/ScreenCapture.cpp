#include "engine/render/ScreenCapture.h"

#include <fstream>

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"

namespace Rv {
namespace {

std::shared_ptr<Texture2D> HeadlessCapture() {
    auto texture = std::make_shared<Texture2D>(Screen::Width(), Screen::Height());
    Color clear = ColorBlack;
    if (const Camera* main = Camera::Main(); main && main->clearFlags == CameraClearFlags::SolidColor) {
        clear = main->backgroundColor;
        clear.a = 1.0f;  // the screen itself is opaque
    }
    texture->Fill(clear);
    return texture;
}

ScreenCapture::Source& CurrentSource() {
    static ScreenCapture::Source source;
    return source;
}

}  // namespace

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    const auto& source = CurrentSource();
    if (source)
        if (auto texture = source()) return texture;
    return HeadlessCapture();
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    const std::vector<uint8_t> png = CaptureScreenshotAsTexture()->EncodeToPNG();
    if (png.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

void ScreenCapture::SetSource(Source source) { CurrentSource() = std::move(source); }

}  // namespace Rv
