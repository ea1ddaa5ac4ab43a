/*
 * Brings the helicopter into the scene after a short timed progress. StartAnimation takes the
 * helicopter from the level and starts the routine, which counts the progress, places the
 * helicopter through PlaceAtRover, waits again and completes the task. A missing helicopter skips
 * the placement but not the waits or the completion.
 */
#include "experiences/mars_exploration/sequences/SpawnHelicopterAnimationSequence.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/RoverController.h"

namespace Tenvar {

void SpawnHelicopterAnimationSequence::StartAnimation(Callback onComplete) {
    AnimationSequence::StartAnimation(std::move(onComplete));
    const ARMarsExplorerLevelController* level = Level();
    _helicopter = level ? level->Helicopter() : nullptr;
    StopRoutine(_spawnRoutine);
    _spawnRoutine = StartRoutine(SpawnRoutine(Rv::Ref<SpawnHelicopterAnimationSequence>(this)));
}

// Freezes first and activates last, so the helicopter is already held and in position when it
// appears.
void SpawnHelicopterAnimationSequence::PlaceAtRover(HelicopterController& helicopter, const RoverController& rover) const {
    helicopter.SetFreezed(true);
    const Rv::Transform& r = rover.GetTransform();
    glm::vec3 at = r.Position();
    // A zero offset uses the rover's position as it is, with no search for the ground.
    if (_spawnOffset != glm::vec3(0.0f)) {
        // On the ground beside the rover: down from half a rover-space unit above the offset.
        const glm::vec3 from = r.TransformPoint(_spawnOffset + 0.5f * Rv::Vector3Up);
        // Both ends are rover-space points, so the ray's length follows the rover's scale: one
        // unit at scale 1, 0.1 at scale 0.1.
        const glm::vec3 to = r.TransformPoint(_spawnOffset - 0.5f * Rv::Vector3Up);
        // Kept as the fallback when the ray meets no ground.
        at = r.TransformPoint(_spawnOffset);
        Rv::RaycastHit hit;
        // The mask has only the ground layer's bit set, so the rover or other objects on other
        // layers cannot catch the ray; triggers are ignored too.
        if (Rv::Physics::Raycast(from, to - from, hit, glm::distance(from, to), 1 << kGroundLayer,
                                 Rv::QueryTriggerInteraction::Ignore))
            at = hit.point;
    }
    helicopter.GetTransform().SetPosition(at);
    helicopter.GetGameObject().SetActive(true);
}

Rv::Routine SpawnHelicopterAnimationSequence::SpawnRoutine(Rv::Ref<SpawnHelicopterAnimationSequence> self) {
    SpawnHelicopterAnimationSequence& s = *self;  // the routine ends with its owner
    float t = 0.0f;
    while (t < kSpawnDuration) {
        t += Rv::Time::DeltaTime();
        // Frames of 0.25 s give 0.25, 0.5, 0.75 and 1; the clamp covers a last frame that runs
        // over.
        s._interactionProgress = std::min(t / kSpawnDuration, 1.0f);
        co_await Rv::WaitForNextFrame{};
    }
    if (HelicopterController* heli = s._helicopter.Get()) {
        if (const RoverController* rover = s.Rover()) {
            s.PlaceAtRover(*heli, *rover);
        } else {
            // With no rover to stand beside, the helicopter appears wherever it already is.
            heli->SetFreezed(true);
            heli->GetGameObject().SetActive(true);
        }
    }
    co_await Rv::WaitForSeconds{kAfterSpawn};
    s.SetAnimationComplete();
}

}  // namespace Tenvar
