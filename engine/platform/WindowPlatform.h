#pragma once
// A backend with a window: what the runner needs of it beyond the frame loop's interface. The
// backend lives in a separately loaded module (engine/platform/BackendModule.h), so a headless run
// loads none of the window's, GL's or the audio device's libraries.
#include <string>

#include "engine/platform/Platform.h"

namespace Rv {

class AudioMixer;
class HeadlessPlatform;

struct WindowSettings {
    int width = 540;  ///< window units; portrait phone proportions
    int height = 960;
    std::string title = "Redvale";
    bool audio = true;
    bool hidden = false;
    bool fixedStep = false;  ///< frames as long as headless ones, unpaced: scripted runs alike headless
};

class IWindowPlatform : public IPlatform {
public:
    /// Plays `mixer`'s output from now on (nullptr stops).
    virtual void AttachMixer(AudioMixer* mixer) = 0;
    /// Input queued here is applied before the window's own each frame, so scripts play in a window too.
    [[nodiscard]] virtual HeadlessPlatform& Scripted() noexcept = 0;
};

/// Whether a display is there to open a window on ($DISPLAY or $WAYLAND_DISPLAY set).
[[nodiscard]] bool DisplayAvailable() noexcept;

}  // namespace Rv
