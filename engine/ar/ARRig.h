#pragma once
// The AR rig: the object whose pose maps the session's space into the world. Under it a
// camera-offset node holds the tracked camera (tagged "MainCamera") and the detected trackables,
// so moving, turning or scaling the rig moves the whole real world as the scene sees it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Rv {

class Camera;

class ARRig final : public Component {
public:
    /// Scene data; when empty at creation the rig makes "Camera Offset", "AR Camera" (with a
    /// Camera tagged "MainCamera") and "Trackables" under itself.
    Ref<GameObject> cameraOffset;
    Ref<Camera> camera;
    Ref<GameObject> trackables;

    [[nodiscard]] Camera* GetCamera() const noexcept { return camera.Get(); }
    /// The parent of detected planes and point clouds (session space); nullptr before creation.
    [[nodiscard]] Transform* TrackablesParent() const noexcept;
    /// Moves the rig so that `content` is seen at the world point `position`, leaving the content
    /// itself where it is.
    void MakeContentAppearAt(const Transform& content, const Vector3& position);
    /// Puts the tracked camera at a session-space pose.
    void ApplyDevicePose(const Vector3& position, const Quaternion& rotation);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Rv
