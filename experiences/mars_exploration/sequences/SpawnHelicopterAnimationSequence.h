#pragma once
// The helicopter's appearance: after a second (the progress runs 0 to 1) the helicopter appears,
// frozen, at the rover; the task completes a second later.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "experiences/mars_exploration/sequences/AnimationSequence.h"

namespace Tenvar {

class HelicopterController;

class SpawnHelicopterAnimationSequence final : public AnimationSequence {
public:
    static constexpr float kSpawnDuration = 1.0f;
    static constexpr float kAfterSpawn = 1.0f;

    void StartAnimation(Callback onComplete) override;

private:
    static Rv::Routine SpawnRoutine(Rv::Ref<SpawnHelicopterAnimationSequence> self);

    Rv::Ref<HelicopterController> _helicopter;
    Rv::RoutineHandle _spawnRoutine;
};

}  // namespace Tenvar
