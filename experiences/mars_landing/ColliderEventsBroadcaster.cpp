/*
 * Turns a global press into an event of one object: while enabled it listens to the input manager
 * and casts a ray from the main camera through the pressed point.
 */
#include "experiences/mars_landing/ColliderEventsBroadcaster.h"

#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "input/GlobalInput.h"

namespace Tenvar {

void ColliderEventsBroadcaster::OnEnable() {
    if (GlobalInput* input = Engine::AppManager::Input())
        _pressConnection = input->onFingerDown.Subscribe([this](glm::vec2 p) { OnPress(p); }, *this);
}

// Disconnecting here keeps a disabled object from reacting to presses.
void ColliderEventsBroadcaster::OnDisable() { _pressConnection.Disconnect(); }

void ColliderEventsBroadcaster::OnPress(glm::vec2 screenPoint) {
    Rv::Camera* cam = Rv::Camera::Main();
    if (!cam) return;
    Rv::RaycastHit hit;
    if (!Rv::Physics::Raycast(cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}), hit)) return;
    // Another object's collider in front takes the hit and blocks the press.
    if (hit.collider && &hit.collider->GetGameObject() == &GetGameObject()) onMouseDown.Raise();
}

}  // namespace Tenvar
