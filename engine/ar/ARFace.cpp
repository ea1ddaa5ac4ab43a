/*
 * Lets keys move the face pose held by ARSimulation, then places this object at that pose as seen
 * from the rig's camera.
 */
#include "engine/ar/ARFace.h"

#include <algorithm>

#include "engine/ar/ARRig.h"
#include "engine/ar/ARSimulation.h"
#include "engine/ar/ARWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace Rv {

void ARFace::Update() {
    if (!keyControl) return;
    const float dt = Time::DeltaTime();
    Vector3 p = ARSimulation::FacePosition();
    // Opposite keys held together cancel out to 0.
    const float dx = (Input::GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f);
    const float dy = (Input::GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f);
    const float turn = (Input::GetKey(KeyCode::X) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::Z) ? 1.0f : 0.0f);
    // With no net input the pose is left unwritten, so a pose set elsewhere is not clamped to
    // moveRange.
    if (dx == 0.0f && dy == 0.0f && turn == 0.0f) return;
    p.x = std::clamp(p.x + dx * moveSpeed * dt, -moveRange, moveRange);
    p.y = std::clamp(p.y + dy * moveSpeed * dt, -moveRange, moveRange);
    const Quaternion r = ARSimulation::FaceRotation() * Euler(0.0f, turn * turnSpeed * dt, 0.0f);
    ARSimulation::SetFacePose(p, r);
}

void ARFace::LateUpdate() {
    ARWorld* world = ARWorld::Find();
    ARRig* rig = world ? world->FirstRig() : nullptr;
    Camera* camera = rig ? rig->GetCamera() : nullptr;
    if (!camera) return;
    const Transform& eye = camera->GetTransform();
    // The face pose is relative to the camera: its offset is turned by the eye's rotation before
    // being added, so the object keeps its place in view as the camera moves.
    GetTransform().SetPosition(eye.Position() + eye.Rotation() * ARSimulation::FacePosition());
    GetTransform().SetRotation(eye.Rotation() * ARSimulation::FaceRotation());
}

}  // namespace Rv
