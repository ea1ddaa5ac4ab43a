#pragma once
// Device- and process-level settings the app reads and writes; backends apply them.
#include <string>

namespace Rv {

struct ApplicationState {
    int targetFrameRate = -1;        ///< -1: the platform's default
    int sleepTimeout = -2;           ///< Screen::SystemSetting
    bool quitRequested = false;
    std::string persistentDataPath;  ///< the app's own writable folder
    std::string temporaryCachePath;
    std::string contentPath;         ///< read-only data shipped with the app
    std::string systemLanguage = "English";
    bool isEditor = false;
    int screenWidth = 1080;          ///< pixels
    int screenHeight = 1920;         ///< pixels
    float dpi = 420.0f;
};

class Application {
public:
    static void SetTargetFrameRate(int fps) noexcept { s.targetFrameRate = fps; }
    [[nodiscard]] static int TargetFrameRate() noexcept { return s.targetFrameRate; }
    /// Asks the backend to end the process after the current frame.
    static void Quit() noexcept { s.quitRequested = true; }
    [[nodiscard]] static bool IsQuitRequested() noexcept { return s.quitRequested; }
    [[nodiscard]] static const std::string& PersistentDataPath() noexcept { return s.persistentDataPath; }
    [[nodiscard]] static const std::string& TemporaryCachePath() noexcept { return s.temporaryCachePath; }
    [[nodiscard]] static const std::string& ContentPath() noexcept { return s.contentPath; }
    [[nodiscard]] static bool IsEditor() noexcept { return s.isEditor; }

    static ApplicationState s;
};

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static void SetSleepTimeout(int value) noexcept { Application::s.sleepTimeout = value; }
    [[nodiscard]] static int SleepTimeout() noexcept { return Application::s.sleepTimeout; }
    [[nodiscard]] static int Width() noexcept { return Application::s.screenWidth; }
    [[nodiscard]] static int Height() noexcept { return Application::s.screenHeight; }
    [[nodiscard]] static float Dpi() noexcept { return Application::s.dpi; }
};

}  // namespace Rv
