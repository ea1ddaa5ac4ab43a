#pragma once
// Fades its canvas group with the animator above it and, while fading in, slides a rectangle
// from its resting place + offset home.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/animators/UIElementAnimatorListener.h"

class AlphaAndPositionOffsetUIElementAnimatorListener : public UIElementAnimatorListener {
public:
    Rv::AnimationCurve _fadeInAlpha = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::AnimationCurve _fadeOutAlpha = Rv::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    glm::vec2 _positionOffset{0.0f};
    Rv::Ref<Rv::RectTransform> _overridePositionTransform;  ///< the moved rectangle; the own one when empty
    Rv::Ref<Rv::CanvasGroup> _canvasGroup;                  ///< the one on the same object when empty

    void Initialize() override;
    void Animator_OnFadeInUpdate(float t) override;
    void Animator_OnFadeOutUpdate(float t) override;

    [[nodiscard]] glm::vec2 OriginalPosition() const noexcept { return _originalPosition; }

private:
    [[nodiscard]] Rv::RectTransform* Moved() const noexcept;

    glm::vec2 _originalPosition{0.0f};
};
