#pragma once
// Slides an element in from one side of the screen and out to the other.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "ui/animators/UIElementAnimator.h"

class MoveUIElementAnimator : public UIElementAnimator {
public:
    Rv::Ref<Rv::RectTransform> _moveTransform;  ///< scene data; the own rectangle when empty
    Rv::AnimationCurve _fadeInPositionModifier = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::AnimationCurve _fadeOutPositionModifier = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Initialize() override;
    void FadeIn(Action completeCallback) override;
    void OnFadeInUpdate(float t) override;
    void FadeInComplete(Action completeCallback) override;
    void OnFadeOutUpdate(float t) override;
    void FadeOutComplete(Action completeCallback) override;

    /// The element enters from `dir` (in screen widths) and leaves to the opposite side.
    void SetFromPosition(glm::vec2 dir);

    /// The root canvas width in reference units (the screen's width without a canvas).
    [[nodiscard]] float ScaledScreenWidth() const;
    [[nodiscard]] float ScaledScreenHeight() const;
    [[nodiscard]] float ScaleFactorX() const { return ScaledScreenWidth() / 1080.0f; }
    [[nodiscard]] float ScaleFactorY() const { return ScaledScreenHeight() / 1920.0f; }
    [[nodiscard]] glm::vec2 OriginalPosition() const noexcept { return _originalPosition; }
    [[nodiscard]] glm::vec2 FromPosition() const noexcept { return _fromPosition; }

private:
    [[nodiscard]] glm::vec2 ScaledScreenSize() const;
    void Place(glm::vec2 anchoredPosition);

    glm::vec2 _originalPosition{0.0f};
    glm::vec2 _fromPosition{0.0f};
};
