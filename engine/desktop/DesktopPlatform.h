#pragma once
// The desktop backend: an SDL2 window with an OpenGL 3.3 core context, real frame times paced by
// the target frame rate, mouse and keyboard as touches, keys and tilt, and the software mixer's
// output played through SDL2 audio. Input queued on `Scripted()` is applied before the
// window's own each frame, so scripted runs work in the window too.
#include <memory>
#include <string>

#include "engine/desktop/DesktopInput.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/WindowPlatform.h"
#include "engine/render/Texture2D.h"

namespace Rv {

class AudioMixer;
class GlRenderer;

class DesktopPlatform final : public IWindowPlatform {
public:
    /// Opens the window; nullptr (with `error` set) when SDL or GL cannot start.
    [[nodiscard]] static std::unique_ptr<DesktopPlatform> Create(const WindowSettings& settings, std::string& error);
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    [[nodiscard]] float NextFrameDuration() override;
    void PollInput(InputState& input) override;
    void Render() override;

    void AttachMixer(AudioMixer* mixer) override;
    [[nodiscard]] HeadlessPlatform& Scripted() noexcept override { return _scripted; }
    void SetTitle(const std::string& title) override;
    void SetFullscreen(bool fullscreen) override;
    [[nodiscard]] bool Fullscreen() const noexcept override;
    void SetMuted(bool muted) noexcept override;
    [[nodiscard]] bool Muted() const noexcept override;
    [[nodiscard]] WindowPlacement Placement() const override;
    /// The last drawn frame as an image; nullptr before the first frame.
    [[nodiscard]] std::shared_ptr<Texture2D> ReadFramebuffer() const;

private:
    struct Impl;
    DesktopPlatform();
    void ApplyWindowSize();

    std::unique_ptr<Impl> _impl;
    std::unique_ptr<GlRenderer> _renderer;
    DesktopInput _input;
    HeadlessPlatform _scripted;
    float _lastDuration = 0.0f;
    bool _fixedStep = false;
};

}  // namespace Rv
