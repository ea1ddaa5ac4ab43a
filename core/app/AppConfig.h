#pragma once
// Build-wide switches, authored with the scene data and read-only at run time.
#include <memory>
#include <string>

namespace Tenvar::Engine {

/// A rich-text style sheet as far as configuration knows it: a name the text renderer resolves.
struct StyleSheetRef {
    std::string name;
};

struct AppConfig {
    bool _promoBuild = false;
    bool _saveProgress = false;
    bool _languageSwitchEnabled = false;
    StyleSheetRef _defaultStyleSheet;
    StyleSheetRef _chineseStyleSheet;
    bool _orientationChangeEnabled = false;
    float _defaultHorizontalCanvasScalerValue = 0.6f;
    bool _enableAndroidCameraPermissionMsg = false;
    int _debugTutorialID = -1;
    bool _enableRecModeEvents = false;
    std::string _makerWebsiteUrl;      ///< the credits' maker logo opens it
    std::string _partnerAppPageUrl;    ///< the credits' partner logo opens it

    [[nodiscard]] bool IsPromoBuild() const noexcept { return _promoBuild; }
    [[nodiscard]] bool SaveUserProgress() const noexcept { return _saveProgress; }
    [[nodiscard]] bool IsLanguageSwitchEnabled() const noexcept { return _languageSwitchEnabled; }
    [[nodiscard]] const StyleSheetRef& DefaultStyleSheet() const noexcept { return _defaultStyleSheet; }
    [[nodiscard]] const StyleSheetRef& ChineseStyleSheet() const noexcept { return _chineseStyleSheet; }
    [[nodiscard]] bool OrientationChangeEnabled() const noexcept { return _orientationChangeEnabled; }
    [[nodiscard]] float DefaultHorizontalCanvasScalerValue() const noexcept {
        return _defaultHorizontalCanvasScalerValue;
    }
    [[nodiscard]] bool EnableAndroidCameraPermissionMsg() const noexcept { return _enableAndroidCameraPermissionMsg; }
    [[nodiscard]] int DebugTutorialID() const noexcept { return _debugTutorialID; }
    [[nodiscard]] bool EnableRecModeEvents() const noexcept { return _enableRecModeEvents; }
    [[nodiscard]] const std::string& MakerWebsiteUrl() const noexcept { return _makerWebsiteUrl; }
    [[nodiscard]] const std::string& PartnerAppPageUrl() const noexcept { return _partnerAppPageUrl; }
};

}  // namespace Tenvar::Engine
