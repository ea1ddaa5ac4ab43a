#include "experiences/mars_exploration/sequences/SpawnHelicopterAnimationSequence.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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

Rv::Routine SpawnHelicopterAnimationSequence::SpawnRoutine(Rv::Ref<SpawnHelicopterAnimationSequence> self) {
    SpawnHelicopterAnimationSequence& s = *self;  // the routine ends with its owner
    float t = 0.0f;
    while (t < kSpawnDuration) {
        t += Rv::Time::DeltaTime();
        s._interactionProgress = std::min(t / kSpawnDuration, 1.0f);
        co_await Rv::WaitForNextFrame{};
    }
    if (HelicopterController* heli = s._helicopter.Get()) {
        heli->SetFreezed(true);
        if (const RoverController* rover = s.Rover()) heli->GetTransform().SetPosition(rover->GetTransform().Position());
        heli->GetGameObject().SetActive(true);
    }
    co_await Rv::WaitForSeconds{kAfterSpawn};
    s.SetAnimationComplete();
}

}  // namespace Tenvar
