#pragma once
// What the app adds to its desktop window: the window's place and size kept between runs in the
// data folder's settings file (not the save), F11 for fullscreen, M to mute, and a title naming
// the open experience. Talks to the window through IWindowPlatform only: no SDL here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/WindowPlatform.h"

namespace Redvale {

/// The data folder's settings file: the desktop's own preferences, apart from the save.
inline constexpr std::string_view kSettingsFileName = "settings.json";

/// The placement `<dataDir>/settings.json` keeps; nullopt when there is none yet (said in the log)
/// or the file is unreadable, not JSON or out of range (a warning naming the file): the window
/// then opens at its default size, centred.
[[nodiscard]] std::optional<Rv::WindowPlacement> LoadWindowPlacement(const std::filesystem::path& dataDir);
/// Keeps `placement` in the settings file (written atomically), with whatever else a sound file
/// holds; false (a warning) when it cannot be written.
bool SaveWindowPlacement(const std::filesystem::path& dataDir, const Rv::WindowPlacement& placement);

/// "Redvale" on the hub and the timeline; "Redvale - <experience>" in an experience, named as its
/// page is in the current language (the scene's name when no page opened it).
[[nodiscard]] std::string WindowTitle(std::string_view sceneName);

/// Runs the window's keys and keeps its title; Update() once after every frame.
class WindowConveniences {
public:
    explicit WindowConveniences(Rv::IWindowPlatform& window) : _window(window) {}
    void Update();

private:
    Rv::IWindowPlatform& _window;
    std::string _sceneShown;  // the scene the title was made for
    bool _titled = false;
};

}  // namespace Redvale
