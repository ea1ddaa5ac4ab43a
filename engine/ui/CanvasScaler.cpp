/*
 * Computes the pixels per canvas unit for a screen size and prompts the canvas on the same object
 * to apply it. Enabling the scaler and each of its updates call RefreshScreenRect, so changed
 * settings need no notification. The canvas reference is kept between frames and looked up again
 * after the object's component version changes.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"

namespace Rv {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const noexcept {
    float factor = scaleFactor;
    // With a zero or negative size on either side no ratio exists, and the plain scaleFactor
    // stands.
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0.0f &&
        referenceResolution.y > 0.0f && screenSize.x > 0.0f && screenSize.y > 0.0f) {
        const float w = screenSize.x / referenceResolution.x;
        const float h = screenSize.y / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight:
                // Averaging logarithms treats doubling and halving alike: ratios 2 and 0.5 at
                // match 0.5 give 1, where a linear blend gives 1.25.
                factor = std::exp2(LerpUnclamped(std::log2(w), std::log2(h), Clamp01(matchWidthOrHeight)));
                break;
            // For ratios 2 and 1, Expand gives 1 and Shrink 2.
            case ScreenMatchMode::Expand: factor = std::min(w, h); break;
            case ScreenMatchMode::Shrink: factor = std::max(w, h); break;
        }
    }
    return (std::isfinite(factor) && factor > 0.0f) ? factor : 1.0f;
}

void CanvasScaler::OnEnable() {
    if (auto* canvas = GetGameObject().GetComponent<Canvas>()) canvas->RefreshScreenRect();
}

void CanvasScaler::Update() {
    // Match values change at run time (orientation adaptors); the canvas follows within the frame.
    if (_canvasVersion != GetGameObject().ComponentsVersion()) {
        _canvasVersion = GetGameObject().ComponentsVersion();
        _canvas = Ref<Canvas>(GetGameObject().GetComponent<Canvas>());
    }
    if (Canvas* canvas = _canvas.Get()) canvas->RefreshScreenRect();
}

std::string_view EnumName(CanvasScaler::ScaleMode m) noexcept {
    switch (m) {
        case CanvasScaler::ScaleMode::ConstantPixelSize: return "ConstantPixelSize";
        case CanvasScaler::ScaleMode::ScaleWithScreenSize: return "ScaleWithScreenSize";
    }
    return "";
}

std::string_view EnumName(CanvasScaler::ScreenMatchMode m) noexcept {
    switch (m) {
        case CanvasScaler::ScreenMatchMode::MatchWidthOrHeight: return "MatchWidthOrHeight";
        case CanvasScaler::ScreenMatchMode::Expand: return "Expand";
        case CanvasScaler::ScreenMatchMode::Shrink: return "Shrink";
    }
    return "";
}

}  // namespace Rv
