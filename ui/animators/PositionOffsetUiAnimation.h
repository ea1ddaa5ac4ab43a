#pragma once
// Moves a rectangle from its start by a part of an end offset.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/animators/UIAnimation.h"

namespace TenvarVR::UI {

/// Anchored position = start + end offset x clamp01(curve).
class PositionOffsetUiAnimation : public UIAnimation {
public:
    Rv::Ref<Rv::RectTransform> _rectTransform;
    glm::vec2 _endOffset{0.0f};
    glm::vec2 _startPosition{0.0f};

    void UpdateAnimation(float value) override;
    [[nodiscard]] glm::vec2 EndOffset() const noexcept { return _endOffset; }
    void SetEndOffset(glm::vec2 offset) noexcept { _endOffset = offset; }
};

}  // namespace TenvarVR::UI
