#pragma once
// A backend with a window: what the runner needs of it beyond the frame loop's interface. The
// backend lives in a separately loaded module (engine/platform/BackendModule.h), so a headless run
// loads none of the window's, GL's or the audio device's libraries.
#include <optional>
#include <string>

#include "engine/platform/Platform.h"

namespace Rv {

class AudioMixer;
class HeadlessPlatform;

/// Where a window sits on the desktop and how large it is, in window units.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

struct WindowSettings {
    int width = 540;  ///< window units; portrait phone proportions
    int height = 960;
    /// Where the window opened last time; none: centred at width x height. A place on no display
    /// (one since unplugged) is given up for the centre of the first.
    std::optional<WindowPlacement> placement{};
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

    virtual void SetTitle(const std::string& title) = 0;
    /// Fills the display the window is on (the desktop's own resolution), or goes back to the window.
    virtual void SetFullscreen(bool fullscreen) = 0;
    [[nodiscard]] virtual bool Fullscreen() const noexcept = 0;
    /// Silences the output (the app's sound keeps playing, unheard) or lets it be heard again.
    virtual void SetMuted(bool muted) noexcept = 0;
    [[nodiscard]] virtual bool Muted() const noexcept = 0;
    /// The window's place and size; while fullscreen, the window's as it was before.
    [[nodiscard]] virtual WindowPlacement Placement() const = 0;
};

/// Whether a display is there to open a window on ($DISPLAY or $WAYLAND_DISPLAY set).
[[nodiscard]] bool DisplayAvailable() noexcept;

}  // namespace Rv
