#pragma once
// Finds a surface for the AR content, shows a placement marker that follows the centre of the view,
// lets two fingers scale and turn it, and places the content where it is on a short tap or a call.
// It lives on the AR rig; the AR level keeps it disabled until placement starts.
#include <string_view>
#include <vector>

#include "core/analytics/AnalyticsEvent.h"
#include "engine/ar/ARTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace Rv {
class ARRig;
class ARRaycastManager;
}  // namespace Rv

namespace Tenvar {

class ARSceneManager : public Rv::Component {
public:
    enum class PlacingMode { GroundLevel = 0, Dynamic = 1 };

    Rv::Event<> ARScenePlacingStarted;
    Rv::Event<> ARSceneGroundLevelShouldSet;
    Rv::Event<> ARSceneGroundLevelSet;
    Rv::Event<> ARScenePlacingFinished;
    Rv::Event<> ARScenePlacingBecomeValid;
    Rv::Event<> ARScenePlacingBecomeInvalid;

    // Scene data.
    PlacingMode _placingMode = PlacingMode::GroundLevel;
    Rv::TrackableType _trackableType = Rv::TrackableType::PlaneWithinPolygon;
    int _groundLevelMask = 0;
    Rv::Vector2 _raycastPosition{0.5f, 0.5f};  ///< fractions of the screen's width and height
    float _initScale = 5.0f;
    float _invalidMarkerScale = 5.0f;
    Rv::Vector2 _scalingRange{1.0f, 5.0f};  ///< (min, max)
    bool _enableScaling = false;
    float _scalingSpeed = 0.01f;
    float _minimumPlacementCameraDistance = 0.0f;  ///< divided by the scale
    bool _enableRotating = false;
    float _rotationSpeed = 1.0f;
    float _initialYRotation = 0.0f;  ///< degrees
    Rv::Ref<Rv::GameObject> _groundTransform;
    Rv::Ref<Rv::GameObject> _markerTransform;
    Rv::Ref<Rv::GameObject> _markerValid;
    Rv::Ref<Rv::GameObject> _markerInvalid;
    Rv::Ref<Rv::GameObject> m_Content;
    bool _allowTouchPlacement = false;
    /// Master switch of the per-frame search, set by the AR level and screens.
    bool enableRaycasting = false;

    /// A tap placed only if shorter than this (unscaled seconds).
    static constexpr float kTapMaxSeconds = 0.2f;
    /// Ground-level mode: how far the physics ray looks for the ground.
    static constexpr float kGroundRayDistance = 10.0f;

    void SetGroundLevel();
    /// Places the content at the marker, if the marker is on a valid surface.
    void PlaceContentOnLastValidPosition();
    /// Puts the rig back to its position and scale of the moment of placement.
    void RestoreOriginalPosition();
    /// Non-positive or non-finite values are refused (the scale divides).
    void SetScale(float val);
    void Disable();
    void StartPlacingARScene() { ARScenePlacingStarted.Raise(); }
    void FinishPlacingARScene() { ARScenePlacingFinished.Raise(); }

    [[nodiscard]] Rv::GameObject* Content() const noexcept { return m_Content.Get(); }
    void SetContent(Rv::GameObject* c) noexcept { m_Content = c; }
    [[nodiscard]] bool GroundLevelSet() const noexcept { return _groundLevelSet; }
    void SetGroundLevelSet(bool value) noexcept { _groundLevelSet = value; }
    [[nodiscard]] float CurrentScale() const noexcept { return _scale; }
    [[nodiscard]] float CurrentNormalizedScale() const noexcept { return 1.0f / _scale; }

    [[nodiscard]] bool IsRaycastHitPositionValid() const noexcept { return _isRaycastHitPositionValid; }
    [[nodiscard]] Rv::Vector3 LastRaycastHitPosition() const noexcept { return _lastRaycaysHitPosition; }
    /// Accumulated twist, degrees.
    [[nodiscard]] float AngleOffset() const noexcept { return _angleOffset; }
    [[nodiscard]] Rv::ARRig* Rig() const noexcept { return _rig.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void DynamicStep();
    void GroundLevelStep();
    void BecomeValid();
    void ApplyMinimumDistance(Rv::Vector3& target) const;
    /// True when a tap placed the content (the frame step then ends).
    bool TouchGestures();
    void WatchTapStart();
    void Twist();
    void Pinch();
    void SnapMarker(const Rv::Vector3& target);
    void SmoothMarkerOnSurface(float dt);
    void FloatMarkerInFront(float dt);
    static void SendOnce(bool& sent, AnalyticsEvent type);
    [[nodiscard]] Rv::Vector2 ScreenPoint() const noexcept;
    [[nodiscard]] float MarkerYaw() const noexcept;
    [[nodiscard]] static float CameraYaw(const Rv::Transform& camera) noexcept;

    static std::vector<Rv::ARRaycastHit> s_hits;  // shared by every instance, reused each frame

    Rv::Ref<Rv::ARRig> _rig;
    Rv::Ref<Rv::ARRaycastManager> _raycaster;
    Rv::Vector3 _lastRaycaysHitPosition{0.0f};
    Rv::Vector3 _placedRigPosition{0.0f};
    Rv::Vector3 _placedRigScale{1.0f};
    bool _hasPlacedPose = false;
    bool _isRaycastHitPositionValid = false;
    bool _groundLevelSet = false;
    Rv::Touch _touch;
    Rv::Touch _touch1;
    Rv::Vector2 _startRotation{0.0f};
    Rv::Vector2 _currentRotation{0.0f};
    Rv::Vector3 _touchAngleCross{0.0f};
    double _touchBeganTime = -1.0;  // unscaled; negative: no start seen for the current touch
    float _touchStartDistance = 0.0f;
    float _touchCurrentDistance = 0.0f;
    float _angleOffset = 0.0f;
    float _scale = 1.0f;
    bool _scaleEventSend = false;
    bool _rotateEventSend = false;
};

std::string_view EnumName(ARSceneManager::PlacingMode m) noexcept;

}  // namespace Tenvar
