/*
 * Connects the rover's parts to their owner and passes control, damage and effects on to them.
 * Initialize hands the controller to each part and wheel; a wheel's rock contact comes back
 * through OnRockTriggered, which lowers the health and raises both events. Update publishes the
 * position every frame, moved or not.
 */
#include "experiences/mars_exploration/RoverController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "experiences/mars_exploration/RoverMovement.h"
#include "experiences/mars_exploration/RoverParts.h"

namespace Tenvar {

void RoverController::Initialize() {
    MachineController::Initialize();
    if (RoverMovement* m = _movement.Get()) m->Initialize(*this);
    if (RoverAnimator* a = _animator.Get()) a->Initialize(*this);
    // The camera device and the rover's spots initialize themselves through IMachineComponent.
    for (Rv::Component* part : {_cameraDevice.Get(), _spots.Get()})
        if (auto* machinePart = dynamic_cast<IMachineComponent*>(part)) machinePart->Initialize(*this);
    if (RoverAudio* audio = _audio.Get()) {
        audio->Initialize(*this);
        audio->Disable();
    }
    // Emptied first because AnimationInitializeRover can run this again, and the wheels would
    // otherwise be listed twice.
    _roverWheels.clear();
    for (RoverWheel* wheel : GetGameObject().GetComponentsInChildren<RoverWheel>(true)) {
        wheel->_owner = this;
        _roverWheels.emplace_back(wheel);
    }
}

void RoverController::SetControlEnabled(bool val) {
    MachineController::SetControlEnabled(val);
    if (val) {
        if (RoverMovement* m = _movement.Get()) m->Enable();
        // Initialize leaves the audio disabled, so this is where control switches it on.
        if (RoverAudio* audio = _audio.Get()) audio->Enable();
    } else if (RoverMovement* m = _movement.Get()) {
        m->Disable();
    }
}

void RoverController::Damage(float val) {
    if (_ignoreDamage) return;
    // Health starts at 1, so one rock of 0.03 leaves 0.97 for the listeners.
    _health -= val;
    onHealthChange.Raise(_health);
}

void RoverController::OnRockTriggered(Rv::Collider&) {
    Damage(kRockDamage);
    onRockTriggered.Raise();
}

void RoverController::EnableUHFAntenaFx(bool val) {
    Rv::ParticleSystem* p = _uhfAntenaParticles.Get();
    if (!p) return;
    if (val)
        p->Play();
    else
        p->Stop();
}

void RoverController::Update() { onPositionChange.Raise(GetTransform().Position()); }

}  // namespace Tenvar
