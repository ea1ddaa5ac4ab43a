#pragma once
// The mission's spots: each one a destination a vehicle must reach (optionally along a marked
// path that costs the rover health when left), then a task, an optional dialog, and the vehicles
// given back; `ExplorerSpots` plays them strictly one after the other.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/ExplorerTypes.h"

namespace Tenvar {

class MachineController;
class PathDrawer;
class RoverController;

using SpotCallback = std::function<void()>;
using CountdownCallback = std::function<void(float progress, float timer)>;

/// The task a spot runs once its destination is reached. The kinds of task derive from it.
class ExplorerSpotInteraction : public Rv::Component {
public:
    std::string _infoMessage;  ///< scene data, shown verbatim while the task runs

    [[nodiscard]] bool IsActive() const noexcept { return _isActive; }
    virtual void OnSpotBecomeAvailable() {}
    virtual void Initialize(SpotCallback onComplete, SpotCallback onFailed, CountdownCallback onCountdownUpdate);
    virtual void Terminate();

protected:
    virtual void SetInteractionComplete();
    virtual void SetInteractionFailed();
    void OnCountdownUpdate(float progress, float timer);
    [[nodiscard]] ARMarsExplorerLevelController* Level() const noexcept { return _levelController.Get(); }

private:
    SpotCallback _onComplete;
    SpotCallback _onFailed;
    CountdownCallback _onCountdownUpdate;
    Rv::Ref<ARMarsExplorerLevelController> _levelController;
    bool _isActive = false;
    bool _resultReported = false;  ///< a task reports its end once per Initialize
};

/// Where a vehicle must arrive: checked at once, then every 0.5 s of game time.
class DestinationPoint final : public Rv::Component {
public:
    using ControlType = ARMarsExplorerLevelController::ControlType;
    static constexpr float kCheckInterval = 0.5f;

    ControlType _target = ControlType::ROVER;
    float _maxAngle = -1.0f;  ///< -1: any heading
    Rv::Ref<MachineController> _targetMachine;
    float _spotRadius = 1.0f;

    void Initialize(SpotCallback onAchieved);
    void Hide();
    /// Whether `machine` counts as arrived at this point.
    [[nodiscard]] bool IsAchievedBy(const Rv::Transform& machine) const;

private:
    friend Rv::Routine CheckDestination(Rv::Ref<DestinationPoint> self);
    SpotCallback _onAchieved;
};

/// A marked path between two edge lines; the rover loses health every frame it is off it.
class TerrainPath final : public Rv::Component {
public:
    Rv::Ref<PathDrawer> _pathDrawerA;
    Rv::Ref<PathDrawer> _pathDrawerB;
    float _maxDistance = 0.0f;  ///< not used
    float _damagePerFrame = 0.05f;
    Rv::Color _defaultPathColor{1.0f, 1.0f, 1.0f, 0.9f};
    Rv::Color _outOfPathColor{0.84f, 0.23f, 0.24f, 0.9f};
    std::vector<glm::vec3> positionsA;
    std::vector<glm::vec3> positionsB;
    std::vector<glm::vec3> centers;

    void Initialize();
    void Terminate();
    [[nodiscard]] bool IsPositionOnPath(const glm::vec3& pos);

protected:
    /// A hidden path (its spot ended with the mission) costs nothing more.
    void OnDisable() override { _roverConnection.Disconnect(); }

private:
    void SetColor(const Rv::Color& color);
    void OnRoverPosition(const glm::vec3& pos);

    Rv::Ref<RoverController> _rover;
    Rv::ScopedConnection _roverConnection;
    bool _onPath = true;
};

class ExplorerSpot final : public Rv::Component {
public:
    enum class State : int32_t {
        NONE = 0,
        LOCKED = 1,
        AVAILABLE = 2,
        INTERACTION_PROCESS = 3,
        INTERACTION_COMPLETE = 4,
        INTERACTION_FAILED = 5,
    };
    /// How long a spot without a task waits on arrival before it completes.
    static constexpr float kNoTaskDuration = 2.0f;

    // Scene data.
    int _id = 0;
    Rv::Ref<ExplorerSpotInteraction> _interaction;
    Rv::Ref<DestinationPoint> _startPoint;
    Rv::Ref<TerrainPath> _terrainPath;
    bool _focusOnRover = false;
    bool _clearfocusOnRover = false;
    bool _disableRoverOnDestinationAchieved = false;
    bool _disableRoverPhysicOnDestinationAchieved = false;
    bool _enableRoverOnComplete = false;
    bool _autoAchieveDestination = false;
    MarsExplorerDialogType _achieveDestinationTip = MarsExplorerDialogType::NONE;
    MarsExplorerDialogType _onCompleteMessage = MarsExplorerDialogType::NONE;
    std::string _analyticsTaskName;
    float _spotRadius = 3.0f;  ///< not used

    [[nodiscard]] int ID() const noexcept { return _id; }
    [[nodiscard]] State CurrentState() const noexcept { return _state; }

    void Show(SpotCallback onSpotInteractionComplete, SpotCallback onSpotInteractionFailed,
              CountdownCallback onSpotCountdownUpdate);
    void Hide();

private:
    void OnDestinationAchieved();
    void BeginInteraction();
    void OnInteractionComplete();
    void OnSpotFinished();
    void OnInteractionFailed();
    void OnCountdownRelay(float progress, float timer);

    SpotCallback _onSpotDestinationAchieved;  ///< not used
    SpotCallback _onSpotInteractionComplete;
    SpotCallback _onSpotInteractionFailed;
    CountdownCallback _onSpotCountdownUpdate;
    State _state = State::NONE;
    Rv::RoutineHandle _stateRoutine;
    Rv::Ref<ARMarsExplorerLevelController> _levelController;
    Rv::Ref<RoverController> _rover;
    int _progressQuarter = 0;
};

class ExplorerSpots final : public Rv::Component {
public:
    static constexpr float kStartDelay = 1.0f;

    Rv::Event<float, float> onSpotCountdownUpdate;
    Rv::Event<> onAllSpotsFinished;

    // Scene data.
    std::vector<Rv::Ref<ExplorerSpot>> _spots;
    Rv::Ref<ExplorerSpot> _debugSpot;

    [[nodiscard]] int CurrentSpotID() const noexcept { return _currentSpotID; }
    [[nodiscard]] ExplorerSpot* CurrentSpot() const;

    void Initialize();
    /// Hides the current spot for good: the mission has ended.
    void Stop();
    /// A development start at spot `index` (its debug spot, opened first in a development run):
    /// the rover waits where it last drove to before it, facing this spot's destination, and a
    /// scan's helicopter stands where the skipped appearance put it. False when there is no such
    /// spot. Positions are set in the stage's own space, so a placement after it carries them.
    bool SetDevelopmentStart(int index);

private:
    void InitNextSpot();
    void ShowSpot(ExplorerSpot& spot);

    int _currentSpotID = 0;
    bool _stopped = false;
    Rv::RoutineHandle _startRoutine;
};

[[nodiscard]] std::string_view EnumName(ExplorerSpot::State s) noexcept;

}  // namespace Tenvar
