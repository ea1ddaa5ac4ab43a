#pragma once
// The helicopter's appearance: after a second (the progress runs 0 to 1) the helicopter appears,
// frozen, at the rover; the task completes a second later.
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "experiences/mars_exploration/sequences/AnimationSequence.h"

namespace Tenvar {

class HelicopterController;
class RoverController;

class SpawnHelicopterAnimationSequence final : public AnimationSequence {
public:
    static constexpr float kSpawnDuration = 1.0f;
    static constexpr float kAfterSpawn = 1.0f;
    static constexpr int kGroundLayer = 28;

    // Scene data.
    /// Where the helicopter appears, in the rover's own space: (0, 0, 0) is the rover's position;
    /// elsewhere it stands on the ground there (a scene whose rover warns off the helicopter at
    /// its body puts it beside the rover).
    glm::vec3 _spawnOffset{0.0f};

    void StartAnimation(Callback onComplete) override;

    /// The helicopter put down, frozen and shown, at the rover (what the sequence does after its
    /// first second; a development start past it does the same).
    void PlaceAtRover(HelicopterController& helicopter, const RoverController& rover) const;

private:
    static Rv::Routine SpawnRoutine(Rv::Ref<SpawnHelicopterAnimationSequence> self);

    Rv::Ref<HelicopterController> _helicopter;
    Rv::RoutineHandle _spawnRoutine;
};

}  // namespace Tenvar
