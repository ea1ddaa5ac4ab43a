#pragma once
// Zooms the AR view towards a point of the placed scene: the camera's rig shrinks (a smaller rig
// makes the placed world look larger) and moves, or, in field-of-view mode, the lens narrows.
// Inert until the scene has been placed.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

namespace Rv {
class Camera;
}
namespace Tenvar {
class ARSceneManager;
}

class ARCameraZoom : public Rv::Component {
public:
    using Action = std::function<void()>;

    // Scene data.
    Rv::Ref<Rv::Camera> _camera;  ///< empty: the camera on this object, else the AR rig's above it
    Rv::AnimationCurve _smoothFactor = Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    bool _fovZoom = false;
    float _zoomedFovValue = 30.0f;

    void SetZoom(float zoom);
    void SetFOVZoom(float zoom);
    /// The rig's local position.
    void SetPosition(const glm::vec3& localPosition);
    /// Over `duration` s zooms to `zoom` and brings the camera `distanceToPosition` from
    /// `position` (the rig's resting offset for (0, 0, 0)); ignored before placement.
    void ZoomTo(float zoom, float duration, const glm::vec3& position, float distanceToPosition, Action onComplete);
    void ZoomFOVTo(float zoom, float duration, Action onComplete);

    [[nodiscard]] bool IsInitialized() const noexcept { return _isInitialized; }
    [[nodiscard]] bool IsZooming() const noexcept { return static_cast<bool>(_zoomRoutine); }
    [[nodiscard]] glm::vec3 DefaultOffset() const noexcept { return _defaultOffset; }
    [[nodiscard]] glm::vec3 DefaultScale() const noexcept { return _defaultScale; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPlaced();
    [[nodiscard]] Rv::Camera* Cam() const;
    [[nodiscard]] Rv::Transform* Rig() const;

    glm::vec3 _defaultOffset{0.0f};
    glm::vec3 _defaultScale{1.0f};
    float _defaultFOV = 60.0f;
    Rv::Ref<Tenvar::ARSceneManager> _manager;
    bool _isInitialized = false;
    Rv::RoutineHandle _zoomRoutine;
    Rv::ScopedConnection _placedConnection;
};
