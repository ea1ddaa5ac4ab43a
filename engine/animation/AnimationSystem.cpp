/*
 * Drives animation once per frame from a single shared instance, handing each active Animator and
 * then each active Animation its time step.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace Rv {

AnimationSystem& AnimationSystem::Instance() {
    static AnimationSystem system;
    return system;
}

void AnimationSystem::OnLateUpdatePhase() {
    const float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    animators.ForEach([&](Animator& a) {
        // AnimatePhysics gets scaled time here, just as Normal does.
        if (a.IsActiveAndEnabled()) a.Evaluate(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    });
    animations.ForEach([&](Animation& a) {
        if (a.IsActiveAndEnabled()) a.Evaluate(scaled);
    });
}

}  // namespace Rv
