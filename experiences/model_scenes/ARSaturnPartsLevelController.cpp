/*
 * Connects the level to the animation that takes the rocket apart: requests to continue or reset
 * go to the phases object, and its phase-end events are raised again on the level with the same
 * number. Without a phases object these calls do nothing.
 */
#include "experiences/model_scenes/ARSaturnPartsLevelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "experiences/model_scenes/SaturnAnimationPhases.h"

namespace Tenvar {

void ARSaturnPartsLevelController::Initialize() {
    ARLevelController::Initialize();
    if (SaturnAnimationPhases* phases = _phases.Get())
        _phaseRelay = phases->onPhaseCompleted.Subscribe([this](int n) { onPhaseCompleted.Raise(n); }, *this);
}

void ARSaturnPartsLevelController::PlayNextStage() {
    if (SaturnAnimationPhases* phases = _phases.Get()) phases->ContinuePlaying();
}

Rv::Transform* ARSaturnPartsLevelController::GetTagPosition(int id) const {
    // With three positions, id 2 gives the last one, while 3 or -1 falls through to the manager's
    // transform; without a manager the result is null.
    if (id >= 0 && static_cast<size_t>(id) < _tagPositions.size())
        if (Rv::GameObject* go = _tagPositions[static_cast<size_t>(id)].Get()) return &go->GetTransform();
    ARSceneManager* manager = _arSceneManager.Get();
    return manager ? &manager->GetTransform() : nullptr;
}

void ARSaturnPartsLevelController::OnGameplayReset() {
    ARLevelController::OnGameplayReset();
    Rv::Debug::Log("[RocketStages] OnGameplayReset");
    if (SaturnAnimationPhases* phases = _phases.Get()) phases->Reset();
}

}  // namespace Tenvar
