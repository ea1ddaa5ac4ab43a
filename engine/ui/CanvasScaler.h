#pragma once
// Chooses the scale factor of a root canvas from the screen size, so layouts authored for the
// reference resolution fit any screen.
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Rv {

class Canvas;

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 follows the width, 1 the height; in between blends them logarithmically.
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  ///< ConstantPixelSize only
    float referencePixelsPerUnit = 100.0f;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    /// Pixels per reference unit on a screen of `screenSize` pixels (never 0).
    [[nodiscard]] float ComputeScaleFactor(glm::vec2 screenSize) const noexcept;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Ref<Canvas> _canvas;  // looked up again when the object's components change
    uint32_t _canvasVersion = UINT32_MAX;
};

std::string_view EnumName(CanvasScaler::ScaleMode m) noexcept;
std::string_view EnumName(CanvasScaler::ScreenMatchMode m) noexcept;

}  // namespace Rv
