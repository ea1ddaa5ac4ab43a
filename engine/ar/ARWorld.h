#pragma once
// The per-runtime state behind ARSimulation and the AR components: the device, the scan, and the
// components that follow them. Advanced in the input phase, so every Update sees this frame's pose.
#include <vector>

#include "engine/ar/ARSimulation.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Rv {

class ARSession;
class ARRig;
class ARPlaneManager;
class ARPointCloudManager;

class ARWorld final : public IFrameSystem {
public:
    ARWorld();

    /// The world of the current runtime, created and registered on first use.
    [[nodiscard]] static ARWorld& Get();

    void OnInputPhase() override;

    void Register(ARSession& session);
    void Register(ARRig& rig);
    void Register(ARPlaneManager& manager);
    void Register(ARPointCloudManager& manager);
    /// Called by a session from its OnDisable.
    void OnSessionDisabled(const ARSession& leaving);

    /// The world of the current runtime when one was made; nullptr otherwise.
    [[nodiscard]] static ARWorld* Find() noexcept;
    /// The first live rig; nullptr when none.
    [[nodiscard]] ARRig* FirstRig() const noexcept;
    /// Moves every rig's tracked camera to the device pose while the session tracks.
    void ApplyPoses();
    [[nodiscard]] ARSessionState SessionState() const noexcept { return _sessionState; }
    [[nodiscard]] TrackableId NextTrackableId() noexcept { return _nextTrackableId++; }
    /// Feature points of one surface, in session space (fixed for a given room).
    [[nodiscard]] const std::vector<Vector3>& FeaturePoints() const noexcept { return _featurePoints; }

    Vector3 cameraPosition{0.0f};
    Quaternion cameraRotation = QuaternionIdentity;
    TrackingState trackingState = TrackingState::Tracking;
    Vector3 facePosition{0.0f, -0.05f, 0.62f};
    Quaternion faceRotation{0.0f, 0.0f, 1.0f, 0.0f};  // turned half round: facing the camera
    float scanSeconds = 0.0f;
    ARRoom room;

    void ResetRoom(const ARRoom& newRoom);

    /// Recomputes the session state from the sessions and the device's tracking.
    void UpdateSessionState(const ARSession* leaving = nullptr);

private:
    template <class T>
    static void Add(std::vector<Ref<T>>& list, T& item);

    std::vector<Ref<ARSession>> _sessions;
    std::vector<Ref<ARRig>> _rigs;
    std::vector<Ref<ARPlaneManager>> _planeManagers;
    std::vector<Ref<ARPointCloudManager>> _pointCloudManagers;
    std::vector<Ref<ARPlaneManager>> _planeScratch;  // the copies walked each frame
    std::vector<Ref<ARPointCloudManager>> _cloudScratch;
    std::vector<Vector3> _featurePoints;
    ARSessionState _sessionState = ARSessionState::None;
    TrackableId _nextTrackableId = 1;
};

}  // namespace Rv
