/*
 * Holds the simulated device's state and drives the AR components from it. Components register
 * when enabled; each input phase then refreshes the session state, advances the scan clock, poses
 * the rigs and lets the enabled managers detect. Time and poses move only while the state is
 * Tracking. The static ARSimulation calls read and change this same state through the current
 * runtime's world.
 */
#include "engine/ar/ARWorld.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARPointCloudManager.h"
#include "engine/ar/ARRig.h"
#include "engine/ar/ARSession.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Rv {
namespace {

// A small generator of its own, so the room's points never disturb the game's Random sequence.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : _state(seed) {}
    float Next01() noexcept {
        // Unsigned overflow wraps by definition, so a seed gives the same sequence on every
        // platform.
        _state = _state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    uint32_t _state;
};

std::vector<Vector3> ScatterPoints(const ARRoom& room) {
    // One generator runs through all surfaces in order, so changing the point count of one moves
    // the points of those after it.
    Lcg rng(room.seed);
    std::vector<Vector3> points;
    for (const ARRoomSurface& s : room.surfaces)
        for (int i = 0; i < s.featurePoints; ++i) {
            // A draw of 0.75 on a surface 1.2 wide gives 0.25 * 1.2 = 0.3 from the centre.
            const float x = (rng.Next01() - 0.5f) * s.size.x;
            const float z = (rng.Next01() - 0.5f) * s.size.y;
            points.push_back(s.center + Vector3(x, 0.0f, z));
        }
    return points;
}

}  // namespace

ARWorld::ARWorld() { ResetRoom(ARRoom{}); }

// Creates the world on first use and hands it to the runtime, which owns it; Find() below only
// looks.
ARWorld& ARWorld::Get() {
    Runtime* rt = Runtime::Current();
    assert(rt && "the AR world needs a running engine");
    if (ARWorld* w = rt->FindSystem<ARWorld>()) return *w;
    return static_cast<ARWorld&>(rt->AdoptSystem(std::make_unique<ARWorld>()));
}

ARWorld* ARWorld::Find() noexcept {
    Runtime* rt = Runtime::Current();
    return rt ? rt->FindSystem<ARWorld>() : nullptr;
}

ARRig* ARWorld::FirstRig() const noexcept {
    for (const Ref<ARRig>& r : _rigs)
        if (r) return r.Get();
    return nullptr;
}

// Restarts the clock and the device pose with the new room; the tracking state and the face pose
// are left as they are.
void ARWorld::ResetRoom(const ARRoom& newRoom) {
    room = newRoom;
    cameraPosition = room.startCameraPosition;
    cameraRotation = Euler(room.startCameraEuler);
    scanSeconds = 0.0f;
    _featurePoints = ScatterPoints(room);
    ApplyPoses();
}

template <class T>
void ARWorld::Add(std::vector<Ref<T>>& list, T& item) {
    // Dead references are dropped here, as components do not unregister when they go. Enabling the
    // same one again adds no second entry.
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    for (const Ref<T>& r : list)
        if (r.Get() == &item) return;
    list.emplace_back(&item);
}

void ARWorld::Register(ARSession& session) {
    Add(_sessions, session);
    // The state must be updated first, since ApplyPoses does nothing unless it is Tracking.
    UpdateSessionState();
    ApplyPoses();
}
void ARWorld::Register(ARRig& rig) {
    Add(_rigs, rig);
    // A rig that appears while tracking takes the device pose at once instead of at the next input
    // phase.
    ApplyPoses();
}
void ARWorld::Register(ARPlaneManager& manager) { Add(_planeManagers, manager); }
void ARWorld::Register(ARPointCloudManager& manager) { Add(_pointCloudManagers, manager); }

// One enabled session is enough; `leaving` is left out of the search. Without full tracking an
// enabled session reads as Initializing, so Limited counts as that too.
void ARWorld::UpdateSessionState(const ARSession* leaving) {
    bool enabled = false;
    for (const Ref<ARSession>& s : _sessions)
        if (s && s.Get() != leaving && s->IsActiveAndEnabled()) enabled = true;
    if (!enabled) _sessionState = ARSessionState::None;
    else _sessionState = trackingState == TrackingState::Tracking ? ARSessionState::Tracking : ARSessionState::Initializing;
}

void ARWorld::OnSessionDisabled(const ARSession& leaving) {
    // The leaving session may still read as enabled inside its own OnDisable.
    UpdateSessionState(&leaving);
}

void ARWorld::ApplyPoses() {
    if (_sessionState != ARSessionState::Tracking) return;
    for (const Ref<ARRig>& r : _rigs)
        if (r) r->ApplyDevicePose(cameraPosition, cameraRotation);
}

void ARWorld::OnInputPhase() {
    // Worked out again each frame, so a session that has ended or been switched off is noticed
    // even without a call.
    UpdateSessionState();
    if (_sessionState != ARSessionState::Tracking) return;
    // Unscaled time lets the scan go on while the game is paused or slowed.
    scanSeconds += Time::UnscaledDeltaTime();
    ApplyPoses();
    // Over copies (buffers kept between frames): detection creates objects, whose hooks may
    // register further components.
    _planeScratch.assign(_planeManagers.begin(), _planeManagers.end());
    for (const Ref<ARPlaneManager>& m : _planeScratch)
        if (m && m->IsActiveAndEnabled()) m->Detect(*this);
    // Copied only after plane detection, so a cloud manager registered by a new plane's hooks
    // still gets its turn this frame.
    _cloudScratch.assign(_pointCloudManagers.begin(), _pointCloudManagers.end());
    for (const Ref<ARPointCloudManager>& m : _cloudScratch)
        if (m && m->IsActiveAndEnabled()) m->Detect(*this);
}

void ARSimulation::SetCameraPose(const Vector3& position, const Quaternion& rotation) {
    ARWorld& w = ARWorld::Get();
    // A pose with NaN or infinity would spread into every transform under the rig.
    const float len = IsFinite(rotation) ? glm::length(rotation) : 0.0f;
    // A rotation that is not finite was given length 0 above, so this one test refuses it together
    // with a quaternion too short to normalize.
    if (!IsFinite(position) || len < NormalizeEpsilon) {
        Debug::LogWarning("[AR] camera pose refused: not a finite position and rotation");
        return;
    }
    w.cameraPosition = position;
    // Scaled to unit length, so callers may pass any usable length: (0, 0, 0, 2) is stored as (0,
    // 0, 0, 1).
    w.cameraRotation = rotation / len;
    w.ApplyPoses();
}

void ARSimulation::MoveCamera(const Vector3& delta) {
    ARWorld& w = ARWorld::Get();
    // Goes through the same check, so a delta that is not finite leaves the old pose in place.
    SetCameraPose(w.cameraPosition + delta, w.cameraRotation);
}

void ARSimulation::SetFacePose(const Vector3& position, const Quaternion& rotation) {
    const float len = IsFinite(rotation) ? glm::length(rotation) : 0.0f;
    if (!IsFinite(position) || len < NormalizeEpsilon) {
        Debug::LogWarning("[AR] face pose refused: not a finite position and rotation");
        return;
    }
    // Fetched only after the check, so a refused pose does not create the world. The face pose is
    // just stored and is not pushed to the rigs.
    ARWorld& w = ARWorld::Get();
    w.facePosition = position;
    w.faceRotation = rotation / len;
}

Vector3 ARSimulation::FacePosition() { return ARWorld::Get().facePosition; }
Quaternion ARSimulation::FaceRotation() { return ARWorld::Get().faceRotation; }

Vector3 ARSimulation::CameraPosition() { return ARWorld::Get().cameraPosition; }
Quaternion ARSimulation::CameraRotation() { return ARWorld::Get().cameraRotation; }

void ARSimulation::SetTrackingState(TrackingState state) {
    ARWorld& w = ARWorld::Get();
    w.trackingState = state;
    // Updated before the poses, so that when tracking returns the rigs jump at once to a pose set
    // while it was lost.
    w.UpdateSessionState();
    w.ApplyPoses();
}

TrackingState ARSimulation::GetTrackingState() { return ARWorld::Get().trackingState; }

void ARSimulation::SetRoom(const ARRoom& room) { ARWorld::Get().ResetRoom(room); }
const ARRoom& ARSimulation::Room() { return ARWorld::Get().room; }
float ARSimulation::ScanSeconds() { return ARWorld::Get().scanSeconds; }

void ARSimulation::CompleteScan() {
    ARWorld& w = ARWorld::Get();
    float latest = w.room.pointCloudAfterSeconds;
    for (const ARRoomSurface& s : w.room.surfaces) latest = std::max(latest, s.detectAfterSeconds);
    // Never turns the clock back. The default room has delays of 0.25, 1.0 and 1.5, so the clock
    // reaches at least 1.5; the managers accept an equal time, and create their objects at the
    // next input phase that tracks.
    w.scanSeconds = std::max(w.scanSeconds, latest);
}

bool ARSimulation::SessionRunning() {
    const ARWorld* w = ARWorld::Find();
    return w && w->SessionState() != ARSessionState::None;
}

bool ARSimulation::SessionToWorld(glm::mat4& out) {
    const ARWorld* w = ARWorld::Find();
    // Initializing is enough here, so the mapping stays available while tracking is lost. On
    // failure `out` is left untouched.
    const ARRig* rig = w && w->SessionState() != ARSessionState::None ? w->FirstRig() : nullptr;
    const GameObject* offset = rig ? rig->cameraOffset.Get() : nullptr;
    if (!offset) return false;
    out = offset->GetTransform().LocalToWorldMatrix();
    return true;
}

}  // namespace Rv
