/*
 * Turns the screen size into a height / width ratio and a normalized value between -1 and 1, and
 * keeps a canvas scaler's weight in step with the orientation. The two measured values are cached:
 * enabling the component or changing its dimensions refreshes them, and a getter called earlier
 * measures on demand. The orientation helpers are static and keep no state, using the scaler's
 * current weight to tell whether a turn was already handled.
 */
#include "ui/controllers/ScreenRatioProcessor.h"

#include <algorithm>

#include "core/app/AppManager.h"
#include "engine/platform/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/controllers/UIMasterController.h"

namespace {
float InverseLerp01(float a, float b, float v) noexcept {
    // Equal bounds would divide by zero below. Bounds in falling order work too, because both
    // differences are then negative.
    if (a == b) return 0.0f;
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}
bool IsDevice() noexcept {
    const auto p = Rv::Application::Platform();
    return p == Rv::RuntimePlatform::Android || p == Rv::RuntimePlatform::IPhonePlayer;
}
}  // namespace

float ScreenRatioProcessor::ScreenRatio() {
    if (!_isInitialized) RefreshRatio();
    return _screenRatio;
}

float ScreenRatioProcessor::CurrentNormalizedRatioValue() {
    if (!_isInitialized) RefreshRatio();
    return _currentNormalizedRatioValue;
}

// The sign tells the direction. A ratio of 1.5 lies 0.278 below 16:9 on a span of 0.444 to 4:3,
// giving about 0.625; a ratio of 2.0 gives about -0.667. Ratios beyond 4:3 or 19:9 stay at 1 or
// -1.
float ScreenRatioProcessor::NormalizedRatio(float ratio) noexcept {
    if (ratio == kRatio16x9) return 0.0f;
    if (ratio < kRatio16x9) return InverseLerp01(kRatio16x9, kRatio4x3, ratio);
    return -InverseLerp01(kRatio16x9, kRatio19x9, ratio);
}

void ScreenRatioProcessor::RefreshRatio() {
    const int width = Rv::Screen::Width();
    // A zero-width screen (not yet sized) counts as 16:9.
    _screenRatio =
        width > 0 ? static_cast<float>(Rv::Screen::Height()) / static_cast<float>(width) : kRatio16x9;
    _currentNormalizedRatioValue = NormalizedRatio(_screenRatio);
    // Set before the hook runs, so an override that calls ScreenRatio() gets the new value and
    // does not start another refresh.
    _isInitialized = true;
    OnScreenRatioChange(_currentNormalizedRatioValue);
}

bool ScreenRatioProcessor::IsScreenOrientationPortrait(const Rv::CanvasScaler& scaler,
                                                       float defaultScalerMath) {
    // A device reports its orientation directly. Elsewhere the scaler's weight stands in for it:
    // the default weight counts as portrait.
    if (IsDevice()) return Rv::Screen::Orientation() == Rv::ScreenOrientation::Portrait;
    return scaler.matchWidthOrHeight == defaultScalerMath;
}

bool ScreenRatioProcessor::CheckOrientationChange(Rv::CanvasScaler& scaler, float defaultScalerMath) {
    if (UIMasterController::IsDeviceOrientationPortrait()) {
        if (!IsScreenOrientationPortrait(scaler, defaultScalerMath) ||
            scaler.matchWidthOrHeight != defaultScalerMath) {
            // Once the default weight is back, the next call in portrait returns false, so a turn
            // is reported once.
            scaler.matchWidthOrHeight = defaultScalerMath;
            return true;
        }
        return false;
    }
    if (UIMasterController::IsDeviceOrientationLandscape()) {
        const auto* config = Tenvar::Engine::AppManager::Config();
        const float horizontal = config ? config->DefaultHorizontalCanvasScalerValue() : 0.6f;
        // Already at the landscape weight: nothing changes (else every frame would report a turn).
        if (scaler.matchWidthOrHeight == horizontal) return false;
        scaler.matchWidthOrHeight = horizontal;
        return true;
    }
    // Neither orientation matched, as with a square window off a device, so the weight stays as it
    // was.
    return false;
}
