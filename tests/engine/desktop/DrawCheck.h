#pragma once
// What every window draw check does around its scenes: opens a window without sound, counts the
// failures it prints under its own name, and shoots the screen to a file and back.
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "engine/desktop/DesktopPlatform.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"

namespace Rv::Testing {

class DrawCheck {
public:
    explicit DrawCheck(std::string name) : _name(std::move(name)) {
        std::string error;
        _platform = DesktopPlatform::Create(WindowSettings{.audio = false}, error);
        if (!_platform) std::cerr << _name << ": " << error << "\n";
    }

    /// The window; null when none could be opened (the reason is printed).
    [[nodiscard]] DesktopPlatform* Platform() const noexcept { return _platform.get(); }

    /// Counts a failure unless `ok`, printing `what`.
    void Expect(bool ok, const std::string& what) {
        if (ok) return;
        std::cerr << _name << ": " << what << "\n";
        ++_failures;
    }

    /// Writes the screen to `path` and reads the frame back; null (a failure) when it cannot be written.
    [[nodiscard]] std::shared_ptr<Texture2D> Shoot(const std::string& path) {
        if (!ScreenCapture::CaptureScreenshot(path)) {
            Expect(false, "cannot write the screenshot " + path);
            return nullptr;
        }
        return _platform->ReadFramebuffer();
    }

    [[nodiscard]] int ExitCode() const noexcept { return _failures == 0 ? 0 : 1; }

private:
    std::string _name;
    std::unique_ptr<DesktopPlatform> _platform;
    int _failures = 0;
};

}  // namespace Rv::Testing
