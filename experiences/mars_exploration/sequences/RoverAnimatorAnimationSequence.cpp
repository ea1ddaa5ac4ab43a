/*
 * Plays one named rover animation as a task and ends when it has run through once. StartAnimation
 * passes the callback to the base class and starts a routine, which fires the animation, sets the
 * speed of the animator it gets back and then polls that animator every frame. Without an animator
 * the task completes at once.
 */
#include "experiences/mars_exploration/sequences/RoverAnimatorAnimationSequence.h"

#include "engine/core/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverParts.h"

namespace Tenvar {

void RoverAnimatorAnimationSequence::StartAnimation(Callback onComplete) {
    AnimationSequence::StartAnimation(std::move(onComplete));
    // A restart must end the earlier poll first, or two routines would report progress and
    // complete the same task.
    StopRoutine(_animationRoutine);
    _animationRoutine = StartRoutine(AnimationRoutine(Rv::Ref<RoverAnimatorAnimationSequence>(this)));
}

Rv::Routine RoverAnimatorAnimationSequence::AnimationRoutine(Rv::Ref<RoverAnimatorAnimationSequence> self) {
    RoverAnimatorAnimationSequence& s = *self;  // the routine ends with its owner
    RoverAnimator* animator = s.Rover() ? s.Rover()->Animator() : nullptr;
    s._roverAnimator = animator ? animator->PlayAnimation(s._roverAnimationName, nullptr) : nullptr;
    Rv::Animator* states = s._roverAnimator.Get();
    if (!states) {
        // Nothing would ever play: the task must not hang on it.
        Rv::Debug::LogWarning("[RoverAnimatorAnimationSequence] the rover has no animator");
        s.SetAnimationComplete();
        co_return;
    }
    states->speed = s._roverAnimationSpeed;
    // The first reading waits a frame, so the state is not polled in the same frame the animation
    // was requested.
    co_await Rv::WaitForNextFrame{};
    for (;;) {
        const Rv::Animator* a = s._roverAnimator.Get();
        // An animator lost along the way reads as 2.0, past the end, so the task completes instead
        // of waiting forever. A reading of 0.4 becomes the progress; 1.02 ends the loop without
        // being written.
        const float time = a ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : 2.0f;
        if (time > 1.0f) {
            s.SetAnimationComplete();
            co_return;
        }
        s._interactionProgress = time;
        co_await Rv::WaitForNextFrame{};
    }
}

}  // namespace Tenvar
