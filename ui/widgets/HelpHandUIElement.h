#pragma once
// A pulsing hand that points at what the user should touch: a phase runs round 0..1 at a set
// speed and drives every UI animation below it; the position-offset one moves the hand from its
// start toward a target offset and back each cycle.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "ui/views/UIAnimatedElement.h"

class UIAnimation;
namespace TenvarVR::UI {
class PositionOffsetUiAnimation;
}

class HelpHandUIElement : public UIAnimatedElement {
public:
    using UIAnimatedElement::Show;

    /// Scene data; when empty, the first position-offset animation below the hand.
    Rv::Ref<TenvarVR::UI::PositionOffsetUiAnimation> _positionOffsetAnimation;
    float _animationSpeed = 1.0f;  ///< scene data, cycles per second

    void Initialize() override;
    /// Shows the hand with its phase back at the start.
    void Show(Action completeCallback, bool skipAnimation) override;
    /// The hand moves from its start by `offset` and back each cycle.
    void SetTargetPositionOffset(glm::vec2 offset);

    [[nodiscard]] float Phase() const noexcept { return t; }
    [[nodiscard]] std::size_t AnimationCount() const noexcept { return _animations.size(); }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void UpdateAnimations(float value);

    std::vector<Rv::Ref<UIAnimation>> _animations;
    float t = 0.0f;  // phase 0..1
};
