#pragma once
// The desktop backend: an SDL2 window with an OpenGL 3.3 core context, real frame times paced by
// the target frame rate, mouse and keyboard as touches, keys and tilt, and the software mixer's
// output played through SDL2 audio. Input queued on `Scripted()` is applied before the
// window's own each frame, so scripted runs work in the window too.
#include <memory>
#include <string>

#include "engine/desktop/DesktopInput.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture2D.h"

namespace Rv {

class AudioMixer;
class GlRenderer;

struct DesktopSettings {
    int width = 540;  ///< window units; portrait phone proportions
    int height = 960;
    std::string title = "Redvale";
    bool audio = true;
    bool hidden = false;
    bool fixedStep = false;  ///< frames as long as headless ones, unpaced: scripted runs alike headless
};

class DesktopPlatform final : public IPlatform {
public:
    /// Whether a display is there to open a window on ($DISPLAY or $WAYLAND_DISPLAY set).
    [[nodiscard]] static bool DisplayAvailable() noexcept;
    /// Opens the window; nullptr (with `error` set) when SDL or GL cannot start.
    [[nodiscard]] static std::unique_ptr<DesktopPlatform> Create(const DesktopSettings& settings, std::string& error);
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    [[nodiscard]] float NextFrameDuration() override;
    void PollInput(InputState& input) override;
    void Render() override;

    /// Plays `mixer`'s output from now on (nullptr stops).
    void AttachMixer(AudioMixer* mixer);
    /// The last drawn frame as an image; nullptr before the first frame.
    [[nodiscard]] std::shared_ptr<Texture2D> ReadFramebuffer() const;
    [[nodiscard]] HeadlessPlatform& Scripted() noexcept { return _scripted; }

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
