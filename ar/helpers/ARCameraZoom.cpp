/*
 * Zooms by scaling and moving the camera's parent transform or, in field-of-view mode, by changing
 * the lens. The resting offset, scale and field of view are taken once, when the scene manager
 * reports that placing has finished, and rig zooms are measured against them. ZoomTo works out a
 * start and a target, then hands both to a timed routine whose steps go through the plain setters.
 * Both kinds of zoom share one routine handle, so a new zoom replaces the running one.
 */
#include "ar/helpers/ARCameraZoom.h"

#include "ar/ARSceneManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/ar/ARRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

using Tenvar::Extensions::BehaviourExtensions;

Rv::Camera* ARCameraZoom::Cam() const {
    if (Rv::Camera* camera = _camera.Get()) return camera;
    if (Rv::Camera* own = GetGameObject().GetComponent<Rv::Camera>()) return own;
    // On the AR rig itself: the tracked camera the rig made when it woke.
    const Rv::ARRig* rig = GetGameObject().GetComponentInParent<Rv::ARRig>();
    return rig ? rig->GetCamera() : nullptr;
}

// The rig is simply the camera's parent, so a camera without a parent has none and callers must
// expect null.
Rv::Transform* ARCameraZoom::Rig() const {
    const Rv::Camera* camera = Cam();
    return camera ? camera->GetTransform().Parent() : nullptr;
}

void ARCameraZoom::Start() {
    auto* manager = GetGameObject().GetComponentInParent<Tenvar::ARSceneManager>();
    _manager = Rv::Ref<Tenvar::ARSceneManager>(manager);
    if (manager) _placedConnection = manager->ARScenePlacingFinished.Subscribe([this] { OnPlaced(); }, *this);
}

void ARCameraZoom::OnDestroy() {
    _placedConnection.Disconnect();
}

void ARCameraZoom::OnPlaced() {
    // Disconnecting first makes this a one-time capture: a later placement cannot overwrite the
    // resting values with those of a zoomed rig.
    _placedConnection.Disconnect();
    if (const Rv::Transform* rig = Rig()) {
        _defaultOffset = rig->LocalPosition();
        _defaultScale = rig->LocalScale();
    }
    if (const Rv::Camera* camera = Cam()) _defaultFOV = camera->fieldOfView;
    _isInitialized = true;
}

// In field-of-view mode the value is the angle itself, not a factor. In rig mode it multiplies
// offset and scale alike, so 0.5 halves both.
void ARCameraZoom::SetZoom(float zoom) {
    if (_fovZoom) {
        SetFOVZoom(zoom);
        return;
    }
    if (Rv::Transform* rig = Rig()) {
        rig->SetLocalPosition(_defaultOffset * zoom);
        rig->SetLocalScale(_defaultScale * zoom);
    }
}

void ARCameraZoom::SetFOVZoom(float zoom) {
    if (Rv::Camera* camera = Cam()) camera->fieldOfView = zoom;
}

void ARCameraZoom::SetPosition(const glm::vec3& localPosition) {
    if (Rv::Transform* rig = Rig()) rig->SetLocalPosition(localPosition);
}

void ARCameraZoom::ZoomTo(float zoom, float duration, const glm::vec3& position, float distanceToPosition,
                          Action onComplete) {
    // Without resting values there is nothing to zoom against; `onComplete` is not run in this
    // case.
    if (!_isInitialized) return;
    if (_fovZoom) {
        ZoomFOVTo(zoom, duration, std::move(onComplete));
        return;
    }
    Rv::Camera* camera = Cam();
    Rv::Transform* rig = Rig();
    if (!camera || !rig) return;
    BehaviourExtensions::KillRoutine(*this, _zoomRoutine);
    glm::vec3 target = _defaultOffset;
    if (position != glm::vec3(0.0f)) {
        const Rv::Transform& cam = camera->GetTransform();
        // With the camera at the origin, no local offset and the point at (0, 0, 4), the direction
        // is (0, 0, -1); a distance of 1 gives the world target (0, 0, 3).
        const glm::vec3 dir = Rv::SafeNormalize(cam.Position() - position - cam.LocalPosition());
        const glm::vec3 world = position + dir * distanceToPosition;
        const Rv::Transform* space = rig->Parent();
        // The rig is moved by local position, so the world target is converted into its parent's
        // space.
        target = space ? space->InverseTransformPoint(world) : world;
    }
    // The current zoom is the rig's scale against its resting one.
    const float startZoom = _defaultScale.x != 0.0f ? rig->LocalScale().x / _defaultScale.x : 1.0f;
    const glm::vec3 startPosition = rig->LocalPosition();
    const Rv::Ref<ARCameraZoom> self(this);
    _zoomRoutine = BehaviourExtensions::TickFor(
        *this, duration,
        [self, startZoom, zoom, startPosition, target](float t) {
            if (!self) return;
            const float e = self->_smoothFactor.Evaluate(t);
            // SetZoom also writes the rig's position, so SetPosition has to follow it. The zoom
            // may overshoot with the curve, while the position is clamped to its path.
            self->SetZoom(Rv::LerpUnclamped(startZoom, zoom, e));
            self->SetPosition(startPosition + (target - startPosition) * Rv::Clamp01(e));
        },
        [self, zoom, target, cb = std::move(onComplete)] {
            if (!self) return;
            self->SetZoom(zoom);
            self->SetPosition(target);
            // Cleared before the callback, so that a zoom started in there keeps its own handle.
            self->_zoomRoutine = {};
            if (cb) cb();
        });
}

void ARCameraZoom::ZoomFOVTo(float zoom, float duration, Action onComplete) {
    Rv::Camera* camera = Cam();
    if (!camera) return;
    BehaviourExtensions::KillRoutine(*this, _zoomRoutine);
    // Here zoom is a blend: 1 is the resting angle and 0 the zoomed one. With 60 and 30, a zoom of
    // 0.5 aims at 45.
    const float target = Rv::LerpUnclamped(_zoomedFovValue, _defaultFOV, zoom);
    const float start = camera->fieldOfView;
    const Rv::Ref<ARCameraZoom> self(this);
    _zoomRoutine = BehaviourExtensions::TickFor(
        *this, duration,
        [self, start, target](float t) {
            if (self) self->SetFOVZoom(Rv::LerpUnclamped(start, target, self->_smoothFactor.Evaluate(t)));
        },
        [self, target, cb = std::move(onComplete)] {
            if (!self) return;
            self->SetFOVZoom(target);
            self->_zoomRoutine = {};
            if (cb) cb();
        });
}
