#include "engine/render/ScreenCapture.h"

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

void ScreenCapture::SetSource(Source source) { CurrentSource() = std::move(source); }

}  // namespace Rv
