/*
 * Turns physics trigger entries into mission effects: WorldTrigger filters the entering collider,
 * then hands it to its linked behaviour, which fails the mission or opens an info dialog through
 * the current level, as long as that level has not moved past PROGRESS.
 */
#include "experiences/mars_exploration/WorldTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/MarsExplorerDialogs.h"

namespace Tenvar {

bool WorldTriggerBehaviour::MissionRunning() {
    const ARMarsExplorerLevelController* level = ARMarsExplorerLevelController::Current();
    return level && level->State() <= LevelState::PROGRESS;
}

void FailWorldTriggerBehaviour::OnWorldTriggerEnter(Rv::Collider&) {
    if (!MissionRunning()) return;
    ARMarsExplorerLevelController::Current()->OnMissionFailed(_failType);
}

void DisplayDialogWorldTriggerBehaviour::OnWorldTriggerEnter(Rv::Collider&) {
    if (!MissionRunning()) return;
    if (MarsExplorerDialogs* dialogs = ARMarsExplorerLevelController::Current()->Dialogs())
        dialogs->ShowInfoDialog(_dialogType, nullptr);
}

void WorldTrigger::OnTriggerEnter(Rv::Collider& other) {
    if (_triggerOnce && _triggered) return;
    // A collider with the wrong tag leaves before _triggered is set, so it does not use up a
    // once-only trigger.
    if (!_tagToCompare.empty() && !other.GetGameObject().CompareTag(_tagToCompare)) return;
    Rv::Debug::Log("world trigger enter" + other.GetGameObject().Name());
    if (WorldTriggerBehaviour* b = _behaviour.Get()) b->OnWorldTriggerEnter(other);
    _triggered = true;
}

}  // namespace Tenvar
