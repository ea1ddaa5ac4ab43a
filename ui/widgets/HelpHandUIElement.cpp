/*
 * Advances one phase each frame and feeds it to the animations that Initialize collected from the
 * hand's children. Show rewinds the phase. Disabling sends 0 to the animations but keeps the
 * stored phase, so a hand that is enabled again without a Show goes on from where it was.
 */
#include "ui/widgets/HelpHandUIElement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/animators/PositionOffsetUiAnimation.h"
#include "ui/animators/UIAnimation.h"

void HelpHandUIElement::Initialize() {
    UIAnimatedElement::Initialize();
    // Emptied first so that a repeated Initialize does not list an animation twice.
    _animations.clear();
    for (UIAnimation* animation : GetGameObject().GetComponentsInChildren<UIAnimation>(true))
        _animations.emplace_back(animation);
    if (!_positionOffsetAnimation)
        _positionOffsetAnimation = Rv::Ref<TenvarVR::UI::PositionOffsetUiAnimation>(
            GetGameObject().GetComponentInChildren<TenvarVR::UI::PositionOffsetUiAnimation>(true));
}

void HelpHandUIElement::Show(Action completeCallback, bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    t = 0.0f;
}

void HelpHandUIElement::SetTargetPositionOffset(glm::vec2 offset) {
    // The offset may be set before the hand is first shown, when the animation has not been looked
    // up yet.
    if (!IsInitialized()) Initialize();
    if (auto* animation = _positionOffsetAnimation.Get()) animation->SetEndOffset(offset);
}

// A bad speed (not finite) would put NaN into the rectangles; the phase then stays where it is.
void HelpHandUIElement::Update() {
    if (!IsInitialized()) return;
    const float next = t + Rv::Time::DeltaTime() * _animationSpeed;
    if (std::isfinite(next)) {
        // fmod keeps the sign of its first argument: 1.25 becomes 0.25, while -0.25 stays as it is
        // and the next line lifts it to 0.75.
        t = std::fmod(next, 1.0f);
        if (t < 0.0f) t += 1.0f;  // a negative speed runs the cycle backwards
        if (t >= 1.0f) t = 0.0f;  // -tiny + 1 rounds to 1
    }
    UpdateAnimations(t);
}

void HelpHandUIElement::OnDisable() {
    UpdateAnimations(0.0f);
}

void HelpHandUIElement::UpdateAnimations(float value) {
    for (const Rv::Ref<UIAnimation>& animation : _animations)
        if (animation) animation->UpdateAnimation(value);
}
