#pragma once
// Device- and process-level settings the app reads and writes; backends apply them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace Rv {

/// The kind of device the app runs on; the headless backend reports a desktop player.
enum class RuntimePlatform : uint8_t { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

std::string_view EnumName(RuntimePlatform p) noexcept;

enum class ScreenOrientation : uint8_t { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
std::string_view EnumName(ScreenOrientation o) noexcept;

struct ApplicationState {
    int targetFrameRate = -1;        ///< -1: the platform's default
    int sleepTimeout = -2;           ///< Screen::SystemSetting
    bool quitRequested = false;
    std::string persistentDataPath;  ///< the app's own writable folder
    std::string temporaryCachePath;
    std::string contentPath;         ///< read-only data shipped with the app
    std::string systemLanguage = "English";
    bool isEditor = false;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::vector<std::string> openedUrls;  ///< addresses handed to the browser, in order
    /// The platform's browser (the desktop's URL opener); empty: an address is only logged.
    std::function<void(const std::string&)> urlOpener;
    int screenWidth = 1080;          ///< pixels
    int screenHeight = 1920;         ///< pixels
    float dpi = 420.0f;
    Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};  ///< pixels, origin bottom-left
    int safeInsetTop = 0;     ///< pixels kept clear at the notch's edge (a simulated notch)
    int safeInsetBottom = 0;  ///< pixels kept clear at the opposite edge
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    std::vector<std::string> deniedPermissions;  ///< system permissions not granted; all others are
    /// What the user answers the next permission requests (headless); empty: they wait for
    /// `Application::AnswerPermissionRequests`.
    std::optional<bool> permissionRequestAnswer = true;
    std::vector<std::pair<std::string, std::function<void(bool)>>> pendingPermissionRequests;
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
    [[nodiscard]] static RuntimePlatform Platform() noexcept { return s.platform; }
    /// Hands a web address (http or https) to the device's browser; recorded in `openedUrls`, and
    /// only logged where the platform has no browser. Anything else is refused with a warning.
    static void OpenURL(std::string url);
    /// Whether `url` is an http or https address of printable characters without spaces.
    [[nodiscard]] static bool IsWebAddress(std::string_view url) noexcept;
    /// Whether the user has granted a system permission ("android.permission.CAMERA").
    [[nodiscard]] static bool HasUserAuthorization(std::string_view permission);
    /// Asks the user for a permission; `onAnswer` runs with the answer once the system gives it
    /// (headless: at once with `permissionRequestAnswer`, or when it is given later).
    static void RequestUserPermission(std::string_view permission, std::function<void(bool)> onAnswer);
    /// Answers every waiting permission request, in the order they were made.
    static void AnswerPermissionRequests(bool granted);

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
    [[nodiscard]] static const Rect& SafeArea() noexcept { return Application::s.safeArea; }
    [[nodiscard]] static ScreenOrientation Orientation() noexcept { return Application::s.orientation; }
    static void SetOrientation(ScreenOrientation o) noexcept { Application::s.orientation = o; }
    /// For backends and tests: a new pixel size; the safe area becomes the whole screen.
    static void SetResolution(int width, int height) noexcept {
        Application::s.screenWidth = width;
        Application::s.screenHeight = height;
        const auto w = static_cast<float>(width), h = static_cast<float>(height);
        const auto top = static_cast<float>(Application::s.safeInsetTop);
        const auto bottom = static_cast<float>(Application::s.safeInsetBottom);
        // The notch is at the top in portrait and, turned to landscape-left, at the left.
        if (top + bottom <= 0.0f || top + bottom >= (height >= width ? h : w))
            Application::s.safeArea = Rect{0.0f, 0.0f, w, h};
        else if (height >= width)
            Application::s.safeArea = Rect{0.0f, bottom, w, h - top - bottom};
        else
            Application::s.safeArea = Rect{top, 0.0f, w - top - bottom, h};
    }
};

}  // namespace Rv
