#pragma once
// Measures the screen's aspect ratio and how far it is from 16:9: 0 at 16:9, up to 1 for wider
// screens (4:3), down to -1 for taller ones (19:9).
#include "engine/core/Component.h"

namespace Rv {
class CanvasScaler;
}

class ScreenRatioProcessor : public Rv::Component {
public:
    static constexpr float kRatio16x9 = 1.7777778f;
    static constexpr float kRatio4x3 = 1.3333334f;
    static constexpr float kRatio19x9 = 2.1111112f;

    /// Height / width, measured on first read when not yet measured.
    [[nodiscard]] float ScreenRatio();
    [[nodiscard]] float CurrentNormalizedRatioValue();
    void RefreshRatio();
    /// The normalized value of a height / width ratio.
    [[nodiscard]] static float NormalizedRatio(float ratio) noexcept;

    /// Puts the scaler's weight back when the device turned; true when it changed anything.
    static bool CheckOrientationChange(Rv::CanvasScaler& scaler, float defaultScalerMath);
    [[nodiscard]] static bool IsScreenOrientationPortrait(const Rv::CanvasScaler& scaler,
                                                          float defaultScalerMath);

protected:
    void OnEnable() override { RefreshRatio(); }
    void OnRectTransformDimensionsChange() override { RefreshRatio(); }
    /// A hook for subclasses.
    virtual void OnScreenRatioChange(float /*value*/) {}

private:
    float _currentNormalizedRatioValue = 0.0f;
    float _screenRatio = 0.0f;
    bool _isInitialized = false;
};
