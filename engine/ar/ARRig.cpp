/*
 * Builds the parts of the rig that scene data left empty, and places the tracked camera in session
 * space. The camera and trackables share the offset node, so found content stays aligned with the
 * camera when the rig moves.
 */
#include "engine/ar/ARRig.h"

#include "engine/ar/ARWorld.h"
#include "engine/render/Camera.h"

namespace Rv {

void ARRig::Awake() {
    // Comes first, because the nodes made below are parented to it.
    if (!cameraOffset) cameraOffset = &GameObject::Create("Camera Offset", &GetTransform());
    if (!camera) {
        GameObject& cam = GameObject::Create("AR Camera", &cameraOffset->GetTransform());
        cam.SetTag("MainCamera");
        camera = cam.AddComponent<Camera>();
    }
    if (!trackables) trackables = &GameObject::Create("Trackables", &cameraOffset->GetTransform());
}

void ARRig::OnEnable() { ARWorld::Get().Register(*this); }

Transform* ARRig::TrackablesParent() const noexcept {
    GameObject* t = trackables.Get();
    return t ? &t->GetTransform() : nullptr;
}

void ARRig::MakeContentAppearAt(const Transform& content, const Vector3& position) {
    Transform& rig = GetTransform();
    // Content at z 2 that should appear at z 5 moves the rig by -3, so the camera sees it 3
    // further away.
    rig.SetPosition(rig.Position() + (content.Position() - position));
}

void ARRig::ApplyDevicePose(const Vector3& position, const Quaternion& rotation) {
    Camera* cam = camera.Get();
    if (!cam) return;
    cam->GetTransform().SetLocalPosition(position);
    cam->GetTransform().SetLocalRotation(rotation);
}

}  // namespace Rv
