#pragma once
// The laser task: the mast turns to a point (3 s), the laser fires at it (5 s), then the mast
// goes back to rest; about 9 s in all.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "experiences/mars_exploration/sequences/AnimationSequence.h"

namespace Rv {
class Transform;
}

namespace Tenvar {

class SupercamAnimationSequence final : public AnimationSequence {
public:
    static constexpr float kAimDuration = 3.0f;
    static constexpr float kLaserDuration = 5.0f;
    static constexpr float kSettleDuration = 0.5f;

    Rv::Ref<Rv::Transform> _lookAtPoint;  ///< scene data: what the laser aims at

    void StartAnimation(Callback onComplete) override;

private:
    static Rv::Routine LaserRoutine(Rv::Ref<SupercamAnimationSequence> self);

    Rv::RoutineHandle _laserRoutine;
};

}  // namespace Tenvar
