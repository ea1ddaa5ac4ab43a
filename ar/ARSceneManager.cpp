/*
 * Runs the surface search, the touch gestures and the placement as one per-frame step. Awake finds
 * the rig and hides the scene objects, Start sets the scale and announces the search, and Update
 * picks the step for the placing mode. Each step casts a ray through the view point, keeps the hit
 * in _lastRaycaysHitPosition with a validity flag beside it, and raises the valid and invalid
 * events when that flag flips. Gestures change _angleOffset and _scale, which the marker previews
 * and placement applies to the rig. Placement needs a valid hit and ends by disabling the
 * component.
 */
#include "ar/ARSceneManager.h"

#include <cmath>

#include "core/app/AppManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARRig.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "input/GlobalInput.h"

namespace Tenvar {

using Rv::Quaternion;
using Rv::Vector2;
using Rv::Vector3;

std::vector<Rv::ARRaycastHit> ARSceneManager::s_hits;

std::string_view EnumName(ARSceneManager::PlacingMode m) noexcept {
    switch (m) {
        case ARSceneManager::PlacingMode::GroundLevel: return "GroundLevel";
        case ARSceneManager::PlacingMode::Dynamic: return "Dynamic";
    }
    // Reached only with a value outside the enumerators.
    return {};
}

namespace {

// Linear interpolation of rotations along the shorter way, renormalized; `t` clamped to 0..1.
Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
    t = Rv::Clamp01(t);
    // q and -q are the same rotation; a negative dot product means b is the far one of the pair,
    // and blending towards it would turn the long way round.
    if (glm::dot(a, b) < 0.0f) b = -b;
    const Quaternion q = a * (1.0f - t) + b * t;
    const float len = glm::length(q);
    // After the flip, two unit inputs blend to a length of at least about 0.7, so only degenerate
    // input ends in the fallback to b.
    return len > Rv::NormalizeEpsilon ? q / len : b;
}

void SetActive(const Rv::Ref<Rv::GameObject>& object, bool active) {
    if (Rv::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void ARSceneManager::Awake() {
    _rig = GetGameObject().GetComponent<Rv::ARRig>();
    _raycaster = GetGameObject().GetComponent<Rv::ARRaycastManager>();
    SetActive(m_Content, false);
    SetActive(_markerTransform, false);
    SetActive(_groundTransform, false);
    Rv::Debug::Log(Rv::Str("multotiuch: ", Rv::Input::State().multiTouchEnabled));
    Rv::Input::State().multiTouchEnabled = true;
}

void ARSceneManager::Start() {
    // The first enable: the level keeps this component disabled until placement starts.
    SetActive(_groundTransform, false);
    _groundLevelSet = false;
    // The scale is used as a divisor, so an unusable start value becomes 1. The default of 5 shows
    // the marker at 1 / 5 = 0.2.
    _scale = _initScale > 0.0f && std::isfinite(_initScale) ? _initScale : 1.0f;
    if (Rv::GameObject* marker = _markerTransform.Get())
        marker->GetTransform().SetLocalScale(Vector3(1.0f / _scale));
    ARSceneGroundLevelShouldSet.Raise();
    ARScenePlacingStarted.Raise();
}

void ARSceneManager::Update() {
    WatchTapStart();
    if (!enableRaycasting) return;
    if (_placingMode == PlacingMode::Dynamic) DynamicStep();
    else GroundLevelStep();
}

Vector2 ARSceneManager::ScreenPoint() const noexcept {
    // The ray casts take pixels: (0.5, 0.5) on a 1080 x 1920 screen becomes (540, 960).
    return {_raycastPosition.x * static_cast<float>(Rv::Screen::Width()),
            _raycastPosition.y * static_cast<float>(Rv::Screen::Height())};
}

float ARSceneManager::CameraYaw(const Rv::Transform& camera) noexcept {
    return Rv::EulerAngles(camera.Rotation()).y;
}

float ARSceneManager::MarkerYaw() const noexcept {
    // One convention everywhere: the marker, the snap and the placed content show
    // camera yaw - twist - initial yaw.
    const Rv::Camera* cam = _rig ? _rig->GetCamera() : nullptr;
    const float cameraYaw = cam ? CameraYaw(cam->GetTransform()) : 0.0f;
    // With the camera at 90, a twist of 30 and an initial yaw of 10 the marker shows 50 degrees.
    // Placement turns the rig by the negative of this sum, so a sign changed here must change
    // there too.
    return cameraYaw - _angleOffset - _initialYRotation;
}

void ARSceneManager::BecomeValid() {
    _isRaycastHitPositionValid = true;
    ARScenePlacingBecomeValid.Raise();
}

void ARSceneManager::DynamicStep() {
    const bool hit = _raycaster && _raycaster->Raycast(ScreenPoint(), s_hits, _trackableType);
    const float dt = Rv::Time::DeltaTime();
    if (hit) {
        // Stored before BecomeValid, so that a listener asking for the last hit position finds
        // this frame's point.
        _lastRaycaysHitPosition = s_hits.front().position;
        if (!_isRaycastHitPositionValid) {
            BecomeValid();
            SetActive(_markerTransform, true);
            if (!_groundLevelSet) {
                SetGroundLevel();  // clears validity: the next frame becomes valid once more
                if (Rv::GameObject* marker = _markerTransform.Get())
                    marker->GetTransform().SetRotation(Rv::QuaternionIdentity);
            }
            SetActive(_markerValid, true);
            SetActive(_markerInvalid, false);
        }
        // Corrects the stored point itself, because a tap places the content at that point and not
        // at the marker, which may still be gliding towards it.
        ApplyMinimumDistance(_lastRaycaysHitPosition);
        // After a tap the marker is hidden and the component disabled, so the marker step is
        // skipped.
        if (TouchGestures()) return;
        SmoothMarkerOnSurface(dt);
        return;
    }
    if (_isRaycastHitPositionValid) {
        _isRaycastHitPositionValid = false;
        // Losing the surface also drops the ground level, so the next hit goes through
        // SetGroundLevel again.
        _groundLevelSet = false;
        ARScenePlacingBecomeInvalid.Raise();
        ARSceneGroundLevelShouldSet.Raise();
        SetActive(_markerValid, false);
        SetActive(_markerInvalid, true);
    }
    FloatMarkerInFront(dt);
}

// Works in two phases. Until the ground level is set, AR ray casts look for a surface, and the
// first hit puts the ground object there. From then on physics ray casts against that ground's
// layers move the marker, so it can also go where no AR surface was detected.
void ARSceneManager::GroundLevelStep() {
    if (!_groundLevelSet) {
        const bool hit = _raycaster && _raycaster->Raycast(ScreenPoint(), s_hits, _trackableType);
        if (hit) {
            if (!_isRaycastHitPositionValid) {
                BecomeValid();
                SetActive(_groundTransform, true);
                // Ends the first phase and clears the validity, so the first physics hit on a
                // later frame raises the valid event for the marker.
                SetGroundLevel();
            }
            // Set after SetGroundLevel has parented the ground to the rig, so the hit point has
            // the last word on where it lies.
            _lastRaycaysHitPosition = s_hits.front().position;
            if (Rv::GameObject* ground = _groundTransform.Get()) ground->GetTransform().SetPosition(_lastRaycaysHitPosition);
        } else if (_isRaycastHitPositionValid) {
            _isRaycastHitPositionValid = false;
            SetActive(_groundTransform, false);
            ARScenePlacingBecomeInvalid.Raise();
        }
        return;
    }

    const Rv::Camera* cam = _rig ? _rig->GetCamera() : nullptr;
    Rv::RaycastHit hit;
    bool found = false;
    if (cam) {
        Rv::Physics::SyncTransforms();  // the ground may have moved since the last physics step
        found = Rv::Physics::Raycast(cam->ScreenPointToRay(Vector3(ScreenPoint(), 0.0f)), hit, kGroundRayDistance,
                                     _groundLevelMask);
    }
    if (found) {
        if (!_isRaycastHitPositionValid) {
            BecomeValid();
            SetActive(_markerTransform, true);
        }
        Vector3 target = hit.point;
        ApplyMinimumDistance(target);
        _lastRaycaysHitPosition = target;
        if (TouchGestures()) return;
        SnapMarker(target);
    } else if (_isRaycastHitPositionValid) {
        _isRaycastHitPositionValid = false;
        SetActive(_markerTransform, false);
        ARScenePlacingBecomeInvalid.Raise();
    }
}

void ARSceneManager::SetGroundLevel() {
    _groundLevelSet = true;
    // As a child of the rig, the ground follows the rig's later moves, turns and scaling.
    if (Rv::GameObject* ground = _groundTransform.Get(); ground && _rig)
        ground->GetTransform().SetParent(&_rig->GetTransform());
    ARSceneGroundLevelSet.Raise();
    _isRaycastHitPositionValid = false;
}

// Pushes a target that is too close away from the camera horizontally and keeps its height.
// Example: a minimum of 5 at scale 5 gives d = 1; a target 0.6 below the camera and 0.3 ahead is
// 0.67 away, so h = sqrt(1 - 0.36) = 0.8 and it moves to 0.8 ahead.
void ARSceneManager::ApplyMinimumDistance(Vector3& target) const {
    // Written as negated comparisons so that NaN leaves the target alone as well.
    if (!(_minimumPlacementCameraDistance > 0.0f) || !(_scale > 0.0f)) return;
    const Rv::Camera* cam = _rig ? _rig->GetCamera() : nullptr;
    if (!cam) return;
    const Vector3 camera = cam->GetTransform().Position();
    const float d = _minimumPlacementCameraDistance / _scale;
    if (glm::distance(camera, target) >= d) return;
    const Vector3 bearing = Rv::SafeNormalize(Vector3(camera.x - target.x, 0.0f, camera.z - target.z));
    if (bearing == Rv::Vector3Zero) return;  // straight below the camera: no bearing to keep
    const float dy = camera.y - target.y;
    const float h = std::sqrt(std::max(0.0f, d * d - dy * dy));
    target.x = camera.x - bearing.x * h;
    target.z = camera.z - bearing.z * h;
}

void ARSceneManager::WatchTapStart() {
    // Every start of the first touch is seen here, whatever the search is doing, so a tap's
    // duration is always measured from its own start.
    const int count = Rv::Input::TouchCount();
    if (count == 0) return;
    if (Rv::Input::GetTouch(0).phase == Rv::TouchPhase::Began) _touchBeganTime = Rv::Time::UnscaledTime();
    if (count > 1) _touchBeganTime = -1.0;  // a second finger makes it a gesture, not a tap
}

// Handles a tap first, then two fingers. A first touch over UI is ignored altogether. For two
// fingers, the second one landing sets the reference line between them, and its moves are measured
// against that line.
bool ARSceneManager::TouchGestures() {
    Rv::Input::State().multiTouchEnabled = true;
    const int count = Rv::Input::TouchCount();
    if (count == 0) return false;
    _touch = Rv::Input::GetTouch(0);
    if (const Rv::EventSystem* events = Rv::EventSystem::Current();
        events && events->IsPointerOverGameObject(_touch.fingerId))
        return false;

    if (_allowTouchPlacement && count == 1 &&
        (_touch.phase == Rv::TouchPhase::Ended || _touch.phase == Rv::TouchPhase::Canceled)) {
        // A touch begun at 10.00 counts as a tap when released at 10.15 but not at 10.25. A
        // negative start means a second finger was down or no start was seen.
        const bool quick = _touchBeganTime >= 0.0 && Rv::Time::UnscaledTime() - _touchBeganTime < kTapMaxSeconds;
        _touchBeganTime = -1.0;
        const GlobalInput* input = Engine::AppManager::Input();
        const bool releasedOverUi = input && input->IsPointerOverUIObject();
        // A canceled touch gets this far only to clear its start time; it does not place anything.
        if (_touch.phase == Rv::TouchPhase::Ended && quick && !releasedOverUi && _isRaycastHitPositionValid) {
            PlaceContentOnLastValidPosition();
            return true;
        }
    }

    if (count == 2) {
        _touch1 = Rv::Input::GetTouch(1);
        if (_touch1.phase == Rv::TouchPhase::Began) {
            _startRotation = _touch.position - _touch1.position;
            _touchStartDistance = glm::length(_startRotation);
        } else if (_touch1.phase == Rv::TouchPhase::Moved) {
            _currentRotation = _touch.position - _touch1.position;
            if (_enableRotating) Twist();
            if (_enableScaling) Pinch();
        }
    }
    return false;
}

void ARSceneManager::Twist() {
    const Vector3 from(_startRotation, 0.0f), to(_currentRotation, 0.0f);
    _touchAngleCross = glm::cross(from, to);
    // Two fingers on the same point give a zero vector, which has no direction to measure an angle
    // from.
    const float angle = glm::length(from) * glm::length(to) < 1e-15f ? 0.0f : Rv::Angle(from, to);
    // Counter-clockwise on screen turns the marker left. The signed angle, so that speeds other
    // than 1 scale the turn instead of adding a jump of 360 times the speed.
    const float signedAngle = _touchAngleCross.z > 0.0f ? angle : -angle;
    const float next = _angleOffset + signedAngle * _rotationSpeed;
    // Keeps the twist within one turn: -10 becomes 350. A value that is not finite is dropped, as
    // it would stick in the sum for good.
    if (std::isfinite(next)) _angleOffset = Rv::Repeat(next, 360.0f);
    // The reference moves along, so each call adds only the turn since the previous one.
    _startRotation = _currentRotation;
    SendOnce(_rotateEventSend, AnalyticsEvent::ar_rotation_used);
}

// Spreading the fingers lowers _scale, which makes the content look larger, as its normalized size
// is 1 / _scale. At scale 5 and speed 0.01, fingers 100 pixels further apart give 5 + 5 * 1 / -100
// = 4.95.
void ARSceneManager::Pinch() {
    const float dist = glm::length(_currentRotation);
    _touchCurrentDistance = dist;
    float next = _scale + _scale * ((dist - _touchStartDistance) * _scalingSpeed) / -100.0f;
    next = std::min(next, _scalingRange.y);
    // The minimum is applied last, so it wins if the range is given the wrong way round.
    next = std::max(next, _scalingRange.x);
    if (next > 0.0f && std::isfinite(next)) _scale = next;  // the scale divides: never zero
    _touchStartDistance = dist;
    SendOnce(_scaleEventSend, AnalyticsEvent::ar_scale_used);
}

void ARSceneManager::SendOnce(bool& sent, AnalyticsEvent type) {
    if (sent) return;
    // Set even when there is no logger, so the event is tried once per component and not on each
    // move.
    sent = true;
    if (IAnalyticsLogger* analytics = Engine::AppManager::AnalyticsLog()) analytics->LogCurrentPageEvent(type);
}

void ARSceneManager::SnapMarker(const Vector3& target) {
    Rv::GameObject* marker = _markerTransform.Get();
    if (!marker) return;
    Rv::Transform& t = marker->GetTransform();
    t.SetPosition(target);
    t.SetRotation(Rv::Euler(0.0f, MarkerYaw(), 0.0f));
    t.SetLocalScale(Vector3(1.0f / _scale));  // previews the size the content will have
}

void ARSceneManager::SmoothMarkerOnSurface(float dt) {
    Rv::GameObject* marker = _markerTransform.Get();
    if (!marker) return;
    Rv::Transform& t = marker->GetTransform();
    // The share of the remaining gap closed this frame: about a sixth at 60 frames per second, all
    // of it once a frame takes 0.1 s. Nlerp clamps for itself, hence the plain product below.
    const float k = Rv::Clamp01(dt * 10.0f);
    t.SetPosition(Rv::Lerp(t.Position(), _lastRaycaysHitPosition, k));
    t.SetRotation(Nlerp(t.Rotation(), Rv::Euler(0.0f, MarkerYaw(), 0.0f), dt * 10.0f));
    t.SetLocalScale(Rv::Lerp(t.LocalScale(), Vector3(1.0f / _scale), k));
}

void ARSceneManager::FloatMarkerInFront(float dt) {
    Rv::GameObject* marker = _markerTransform.Get();
    const Rv::Camera* cam = _rig ? _rig->GetCamera() : nullptr;
    if (!marker || !cam) return;
    const Rv::Transform& c = cam->GetTransform();
    Rv::Transform& t = marker->GetTransform();
    const float k = Rv::Clamp01(dt * 8.0f);
    const float invalidScale = _invalidMarkerScale > 0.0f ? 1.0f / _invalidMarkerScale : 1.0f;
    // The resting place is one unit ahead of the camera and 0.2 below its centre line, facing as
    // the camera does.
    t.SetPosition(Rv::Lerp(t.Position(), c.Position() + c.Forward() - 0.2f * c.Up(), k));
    t.SetRotation(Nlerp(t.Rotation(), c.Rotation(), dt * 8.0f));
    t.SetLocalScale(Rv::Lerp(t.LocalScale(), Vector3(invalidScale), k));
}

// Leaves the hit point where it is and moves the rig instead: first so that the content appears at
// the hit, then turned and scaled about the content. The pose is saved only after both, since
// RestoreOriginalPosition returns to the finished result.
void ARSceneManager::PlaceContentOnLastValidPosition() {
    if (!_isRaycastHitPositionValid) return;
    Rv::GameObject* placed = m_Content.Get();
    Rv::ARRig* rig = _rig.Get();
    if (!placed || !rig) {
        Rv::Debug::LogWarning("ARSceneManager: no content or AR rig to place");
        return;
    }
    const Rv::Camera* cam = rig->GetCamera();
    rig->MakeContentAppearAt(placed->GetTransform(), _lastRaycaysHitPosition);

    // Turn and scale the rig about the content, so the surface point stays under it.
    Rv::Transform& r = rig->GetTransform();
    const Vector3 pivot = placed->GetTransform().Position();
    const float cameraYaw = cam ? CameraYaw(cam->GetTransform()) : 0.0f;
    // This is the negative of MarkerYaw: 10 + (30 - 90) = -50. Turning the viewer by -50 looks the
    // same as turning the content by 50.
    const Quaternion turn = Rv::AngleAxis(_initialYRotation + (_angleOffset - cameraYaw), Rv::Vector3Up);
    r.SetPosition(pivot + turn * (r.Position() - pivot));
    r.SetRotation(turn * r.Rotation());
    const float current = r.LocalScale().x;
    // The rig's offset from the pivot has to grow by the same ratio as its scale: from 1 to 5 the
    // offset is multiplied by 5. A rig scale of zero has no ratio and keeps the offset.
    const float factor = current > 0.0f ? _scale / current : 1.0f;
    r.SetPosition(pivot + (r.Position() - pivot) * factor);
    r.SetLocalScale(Vector3(_scale));
    _placedRigPosition = r.Position();
    _placedRigScale = r.LocalScale();
    _hasPlacedPose = true;

    placed->SetActive(true);
    SetActive(_groundTransform, false);
    _isRaycastHitPositionValid = false;  // placing twice needs a surface found again
    ARScenePlacingFinished.Raise();

    enableRaycasting = false;
    if (Rv::ARRaycastManager* raycaster = _raycaster.Get()) raycaster->SetEnabled(false);
    Disable();
}

// Does nothing before the first placement. The rotation is not part of the saved pose and stays as
// it is.
void ARSceneManager::RestoreOriginalPosition() {
    Rv::ARRig* rig = _rig.Get();
    if (!rig || !_hasPlacedPose) return;
    rig->GetTransform().SetLocalScale(_placedRigScale);
    rig->GetTransform().SetPosition(_placedRigPosition);
}

void ARSceneManager::SetScale(float val) {
    if (!(val > 0.0f) || !std::isfinite(val)) {
        Rv::Debug::LogWarning(Rv::Str("ARSceneManager: scale refused: ", val));
        return;
    }
    // Not limited to _scalingRange; the next pinch brings the value back into it.
    _scale = val;
    if (Rv::GameObject* marker = _markerTransform.Get()) marker->GetTransform().SetLocalScale(Vector3(1.0f / val));
}

void ARSceneManager::Disable() {
    Rv::Debug::Log("disabling ar placing");
    SetActive(_markerTransform, false);
    SetEnabled(false);
}

}  // namespace Tenvar
