#pragma once
// A rover animation as a task: fires the rover's animation trigger and completes when the
// animation's state has played through (normalized time past 1), reporting that time as progress.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "experiences/mars_exploration/sequences/AnimationSequence.h"

namespace Rv {
class Animator;
}

namespace Tenvar {

class RoverAnimatorAnimationSequence final : public AnimationSequence {
public:
    // Scene data.
    std::string _roverAnimationName;  ///< the rover's animation trigger
    float _roverAnimationSpeed = 1.0f;

    void StartAnimation(Callback onComplete) override;

private:
    static Rv::Routine AnimationRoutine(Rv::Ref<RoverAnimatorAnimationSequence> self);

    Rv::Ref<Rv::Animator> _roverAnimator;
    Rv::RoutineHandle _animationRoutine;
};

}  // namespace Tenvar
