/*
 * Moves the AR rig so that the viewer's camera lands inside the capsule, and puts the rig back
 * through the scene manager on the way out.
 */
#include "experiences/model_scenes/CommandModuleLevelController.h"

#include "engine/ar/ARRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void CommandModuleLevelController::TeleportInside() {
    Rv::ARRig* rig = ARRig();
    Rv::GameObject* inside = _insideCameraPosition.Get();
    if (!rig || !inside) return;
    if (Rv::GameObject* lamps = _cabinLamps.Get()) lamps->SetActive(true);
    Rv::Transform& t = rig->GetTransform();
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    Rv::Camera* camera = rig->GetCamera();
    if (!camera) return;
    // Read after the scale change: the camera's offset in the rig shrinks with it.
    const glm::vec3 c = camera->GetTransform().Position();
    const glm::vec3 p = inside->GetTransform().Position();
    // Shifts the rig by the camera's distance from the target: camera at x = 3 and target at x = 1
    // move it by -2. The world-space difference is applied to a local position, which presumes a
    // rig parent without rotation or scale.
    t.SetLocalPosition(t.LocalPosition() - (c - p));
}

void CommandModuleLevelController::TeleportOutside() {
    if (Rv::GameObject* lamps = _cabinLamps.Get()) lamps->SetActive(false);
    if (Tenvar::ARSceneManager* manager = _arSceneManager.Get()) manager->RestoreOriginalPosition();
}
