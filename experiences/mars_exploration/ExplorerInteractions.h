#pragma once
// The tasks a spot runs once its vehicle has arrived: a tap task (tap an object or wait, while a
// timer, a rover animation or a science sequence runs), an aim task (hold the camera's centre on
// a target), a rotation task (the rover turns itself to face a target) and the helicopter's terrain
// scan (fly over every node of a grid, then to an end point).
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "experiences/mars_exploration/ExplorerSpots.h"
#include "experiences/mars_exploration/ExplorerTaskSequence.h"
#include "experiences/mars_exploration/HelicopterController.h"

namespace Rv {
class Animator;
class Camera;
class Transform;
}  // namespace Rv
class WorldSpaceButton;

namespace Tenvar {

class RoverController;

class ClickExplorerInteraction final : public ExplorerSpotInteraction {
public:
    Rv::Event<> onClick;

    // Scene data.
    Rv::Ref<WorldSpaceButton> _button;  ///< optional object to tap
    float _interactionDuration = 5.0f;  ///< seconds of the timed task; -1: no timer
    std::string _roverAnimationName;
    float _roverAnimationSpeed = 1.0f;
    Rv::Ref<IExplorerTaskSequence> _animationSequence;
    bool _showTapInteractionView = false;
    std::string _headerLocalizationName;
    std::string _tipLocalizationName;
    std::string _progressLocalizationName;
    bool _enableEditorCameraMovement = true;
    bool _logEnabled = false;

    [[nodiscard]] const std::string& HeaderLocalizationName() const noexcept { return _headerLocalizationName; }
    [[nodiscard]] const std::string& TipLocalizationName() const noexcept { return _tipLocalizationName; }
    [[nodiscard]] const std::string& ProgressLocalizationName() const noexcept { return _progressLocalizationName; }
    [[nodiscard]] WorldSpaceButton* TargetButton() const noexcept;
    [[nodiscard]] float InteractionProgress() const noexcept { return _interactionProgress; }

    void Initialize(SpotCallback onComplete, SpotCallback onFailed, CountdownCallback onCountdownUpdate) override;
    void Terminate() override;

protected:
    void SetInteractionComplete() override;
    void Update() override;

private:
    void RunTask(bool tapped);
    void ProgressStep();

    float _interactionProgress = 0.0f;
    float _elapsedTime = 0.0f;  ///< reported as the timer; no step changes it
    Rv::Ref<Rv::Camera> _arCamera;
    Rv::Ref<Rv::Animator> _roverAnimator;
    Rv::RoutineHandle _poivotInRangeRoutine;
    Rv::ScopedConnection _buttonConnection;
};

class FocusOnTransformExplorerInteraction final : public ExplorerSpotInteraction {
public:
    // Scene data.
    Rv::Ref<Rv::Transform> _targetTransform;       ///< what to aim at
    Rv::Ref<Rv::Transform> _cameraFocusTransform;  ///< follows where the camera's aim meets the ground
    bool _lockCameraFocusZ = false;
    bool _lockCameraFocusY = false;
    glm::vec2 _raycastPos{0.5f, 0.5f};  ///< screen fractions
    float _interactionDuration = 5.0f;
    std::string _roverAnimationName;
    float _roverAnimationSpeed = 1.0f;
    bool _logEnabled = true;
    float _maxCorrectDistance = 0.6f;

    [[nodiscard]] float InteractionProgress() const noexcept { return _interactionProgress; }
    [[nodiscard]] float CurrentRayDistanceToTarget() const noexcept { return _currentRayDistanceToTarget; }

    void OnSpotBecomeAvailable() override;
    void Initialize(SpotCallback onComplete, SpotCallback onFailed, CountdownCallback onCountdownUpdate) override;
    void Terminate() override;

protected:
    void SetInteractionComplete() override;
    void Update() override;

private:
    void ProgressStep();
    void Finish();

    float _currentRayDistanceToTarget = Rv::Infinity;
    float _interactionProgress = 0.0f;
    glm::vec3 _currentNoisedTransformPosition{0.0f};
    glm::vec3 _currentNoise{0.0f};  ///< stays zero
    Rv::Ref<Rv::Camera> _arCamera;
    glm::vec3 _targetTransformStartPos{0.0f};
    Rv::Ref<Rv::Animator> _roverAnimator;
    Rv::RoutineHandle _poivotInRangeRoutine;
};

class RoverRotationExplorerInteraction final : public ExplorerSpotInteraction {
public:
    // Scene data.
    Rv::Ref<Rv::Transform> _targetTransform;
    float _angleTreshold = 10.0f;  ///< degrees
    float _interactionDuration = 5.0f;
    bool _logEnabled = false;

    /// Whether a rover at `roverPosition` facing `roverForward` faces `target` (on the ground plane).
    [[nodiscard]] static bool IsFacing(const glm::vec3& roverPosition, const glm::vec3& roverForward, const glm::vec3& target,
                                       float thresholdDegrees);

    void OnSpotBecomeAvailable() override;
    void Initialize(SpotCallback onComplete, SpotCallback onFailed, CountdownCallback onCountdownUpdate) override;
    void Terminate() override;

protected:
    void SetInteractionComplete() override;
    void Update() override;

private:
    float _interactionProgress = 0.0f;  ///< stays 0
    glm::vec3 _targetTransformStartPos{0.0f};
    Rv::Ref<RoverController> _roverController;
};

/// One cell of the scan grid: its scan volume (a child on layer 31) is what the helicopter's
/// scanner sees from below.
class TerrainScanGridNode final : public Rv::Component, public ITerrainScanNode {
public:
    using NodeCallback = std::function<void(TerrainScanGridNode&)>;
    static constexpr int kGroundLayer = 28;
    static constexpr float kGroundRayLength = 30.0f;

    // Scene data.
    bool _multiInteraction = false;  ///< stays and reports on every hit (the rover's safety area)
    Rv::Ref<Rv::Transform> _groundPositionTransform;

    [[nodiscard]] bool IsComplete() const noexcept { return _isComplete; }
    [[nodiscard]] Rv::Transform* GroundPositionTransform() const noexcept { return _groundPositionTransform.Get(); }

    void Initialize(NodeCallback callback);
    void Interaction() override;
    void Hide();

private:
    NodeCallback _onIntercaction;
    bool _isComplete = false;
};

class TerrainScanGrid final : public Rv::Component {
public:
    // Scene data; collected from the descendants when empty.
    std::vector<Rv::Ref<TerrainScanGridNode>> _nodes;

    void Initialize(std::function<void()> onScanComplete);
    void ShowFirstDirectionMarker() { ShowDirectionMarker(); }
    [[nodiscard]] float GetNormalizedProgress() const;
    /// The unscanned node whose ground position is nearest to the helicopter (first on ties).
    [[nodiscard]] TerrainScanGridNode* NearestNode() const;
    void Hide();

private:
    void CollectNodes();
    void OnNode(TerrainScanGridNode& node);
    void ShowDirectionMarker();

    std::function<void()> _onScanComplete;
    Rv::Ref<ARMarsExplorerLevelController> _levelController;
    bool _completeReported = false;
};

class TerrainScanExplorerInteraction final : public ExplorerSpotInteraction {
public:
    static constexpr float kHideHelicopterDelay = 3.0f;

    // Scene data.
    Rv::Ref<Rv::Transform> _helicopterSpot;  ///< not used
    Rv::Ref<TerrainScanGrid> _grid;
    Rv::Ref<DestinationPoint> _endPoint;
    Rv::Ref<TerrainScanGridNode> _roverSafetyArea;

    [[nodiscard]] bool IsScanComplete() const noexcept { return _isScanComplete; }

    void OnSpotBecomeAvailable() override;
    void Initialize(SpotCallback onComplete, SpotCallback onFailed, CountdownCallback onCountdownUpdate) override;
    void Terminate() override;

private:
    void OnEnergy(float t);
    void OnScanComplete();
    void OnEndPointReached();
    void OnSafetyArea();

    Rv::Ref<HelicopterController> _helicopter;
    Rv::Ref<RoverController> _rover;
    bool _isScanComplete = false;
    std::string _scanTip;
    std::string _scanCompleteTip;
    std::string _lastInfo;  ///< the information line as last sent, by anyone
    Rv::ScopedConnection _energyConnection;
    Rv::ScopedConnection _infoConnection;
};

}  // namespace Tenvar
