/*
 * Drives the mission as a chain of callbacks: the spot list shows one spot, the spot waits for
 * arrival at its destination, runs its task, then reports back, and that report advances the list.
 * Each stage passes its continuation down as a callback holding a Ref, which is resolved again
 * when called, so a destroyed object is skipped. ExplorerSpot's state decides which arrival and
 * completion reports still count, and the list's stopped flag cuts the chain. The level controller
 * is looked up at run time and supplies the vehicles, messages and dialogs. Initialize on the list
 * must run before any spot is shown.
 */
#include "experiences/mars_exploration/ExplorerSpots.h"

#include <algorithm>
#include <cmath>

#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/platform/Application.h"
#include "engine/physics/Rigidbody.h"
#include "experiences/mars_exploration/ExplorerInteractions.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/MarsExplorerDialogs.h"
#include "experiences/mars_exploration/PathDrawer.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverMovement.h"
#include "experiences/mars_exploration/sequences/SpawnHelicopterAnimationSequence.h"
#include "services/analytics/AnalyticsController.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

std::string_view EnumName(ExplorerSpot::State s) noexcept {
    switch (s) {
        case ExplorerSpot::State::NONE: return "NONE";
        case ExplorerSpot::State::LOCKED: return "LOCKED";
        case ExplorerSpot::State::AVAILABLE: return "AVAILABLE";
        case ExplorerSpot::State::INTERACTION_PROCESS: return "INTERACTION_PROCESS";
        case ExplorerSpot::State::INTERACTION_COMPLETE: return "INTERACTION_COMPLETE";
        case ExplorerSpot::State::INTERACTION_FAILED: return "INTERACTION_FAILED";
    }
    // Reached only when s holds a value outside the enumerators. The switch has no default, so a
    // compiler can warn when a new state has no name here.
    return {};
}

// Interaction base

void ExplorerSpotInteraction::Initialize(SpotCallback onComplete, SpotCallback onFailed, CountdownCallback onCountdownUpdate) {
    _onComplete = std::move(onComplete);
    _onFailed = std::move(onFailed);
    _onCountdownUpdate = std::move(onCountdownUpdate);
    // Must be set before the message below, because Level() reads this reference.
    _levelController = ARMarsExplorerLevelController::Current();
    _isActive = true;
    // Re-arms the one-shot result, so the same task can be run again by another Initialize.
    _resultReported = false;
    if (!_infoMessage.empty())
        if (ARMarsExplorerLevelController* level = Level()) level->SendInfoMessage(_infoMessage);
    // Listeners start this task at zero instead of keeping the last values of an earlier one.
    OnCountdownUpdate(0.0f, 0.0f);
}

// Clears the information line only if this task has a message of its own; otherwise a line set by
// someone else stays. No result is reported from here.
void ExplorerSpotInteraction::Terminate() {
    if (!_infoMessage.empty())
        if (ARMarsExplorerLevelController* level = Level()) level->SendInfoMessage("");
    _isActive = false;
}

void ExplorerSpotInteraction::SetInteractionComplete() {
    if (_resultReported) return;
    // Completion and failure share this flag, so the first one wins. It is set before the callback
    // runs, so a call that comes back in from the callback is ignored.
    _resultReported = true;
    if (_onComplete) _onComplete();
}

void ExplorerSpotInteraction::SetInteractionFailed() {
    if (_resultReported) return;
    _resultReported = true;
    if (_onFailed) _onFailed();
}

void ExplorerSpotInteraction::OnCountdownUpdate(float progress, float timer) {
    if (_onCountdownUpdate) _onCountdownUpdate(progress, timer);
}

// Destination point

Rv::Routine CheckDestination(Rv::Ref<DestinationPoint> self) {
    for (;;) {
        // Resolved again on every pass, since the point may be destroyed or hidden during the
        // wait; either ends the check. A missing machine does not end it, the loop just keeps
        // polling.
        DestinationPoint* p = self.Get();
        if (!p || !p->IsActiveAndEnabled()) co_return;
        const MachineController* machine = p->_targetMachine.Get();
        if (machine && p->IsAchievedBy(machine->GetTransform())) {
            // A local copy keeps the function alive while it runs, even if the callback destroys
            // the point or gives it a new handler. For the same reason the point is resolved once
            // more afterwards.
            const SpotCallback achieved = p->_onAchieved;
            if (achieved) achieved();
            if (DestinationPoint* q = self.Get()) q->GetGameObject().SetActive(false);
            co_return;
        }
        co_await Rv::WaitForSeconds{DestinationPoint::kCheckInterval};
    }
}

bool DestinationPoint::IsAchievedBy(const Rv::Transform& machine) const {
    const Rv::Transform& t = GetTransform();
    // The distance includes height, and the limit itself is outside: with a radius of 1, a machine
    // at 0.99 has arrived and one at 1.0 has not.
    if (glm::distance(machine.Position(), t.Position()) >= _spotRadius) return false;
    if (_maxAngle == -1.0f) return true;
    // Dropping the sign treats left and right alike: with a limit of 30, headings 29 degrees off
    // to either side pass and 30 does not.
    return std::abs(Rv::SignedAngle(t.Forward(), machine.Forward(), Rv::Vector3Up)) < _maxAngle;
}

void DestinationPoint::Initialize(SpotCallback onAchieved) {
    _onAchieved = std::move(onAchieved);
    // Must come before the routine starts, because CheckDestination ends at once on an inactive
    // point.
    GetGameObject().SetActive(true);
    if (const ARMarsExplorerLevelController* level = ARMarsExplorerLevelController::Current()) {
        // The level's vehicle replaces any machine set on the point; without a level the existing
        // reference is kept.
        if (_target == ControlType::HELICOPTER) _targetMachine = level->Helicopter();
        if (_target == ControlType::ROVER) _targetMachine = level->Rover();
    }
    StartRoutine(CheckDestination(Rv::Ref<DestinationPoint>(this)));
}

// Hiding also ends the arrival check, which quits on its next pass when it finds the point
// inactive.
void DestinationPoint::Hide() { GetGameObject().SetActive(false); }

// Marked path

void TerrainPath::Initialize() {
    GetGameObject().SetActive(true);
    positionsA = _pathDrawerA ? _pathDrawerA->GetPositions() : std::vector<glm::vec3>{};
    positionsB = _pathDrawerB ? _pathDrawerB->GetPositions() : std::vector<glm::vec3>{};
    centers.clear();
    // Edge points are paired by index and the surplus of the longer line is dropped: 5 and 4
    // points give 4 centres. IsPositionOnPath relies on this to index both edge lists by centre.
    for (size_t i = 0; i < positionsA.size() && i < positionsB.size(); ++i)
        centers.push_back((positionsA[i] + positionsB[i]) * 0.5f);
    // Starting as on the path makes the first position outside it trigger the colour change and
    // the log line.
    _onPath = true;
    SetColor(_defaultPathColor);
    const ARMarsExplorerLevelController* level = ARMarsExplorerLevelController::Current();
    _rover = level ? level->Rover() : nullptr;
    if (RoverController* rover = _rover.Get())
        _roverConnection = rover->onPositionChange.Subscribe([this](const glm::vec3& p) { OnRoverPosition(p); }, *this);
}

void TerrainPath::Terminate() {
    _roverConnection.Disconnect();
    GetGameObject().SetActive(false);
}

void TerrainPath::SetColor(const Rv::Color& color) {
    // Either edge line may be missing; the other is still coloured.
    for (const auto* drawer : {&_pathDrawerA, &_pathDrawerB})
        if (PathDrawer* d = drawer->Get()) d->SetColor(color);
}

// Treats the path as a row of spheres, one per centre, each as wide as the gap between its two
// edge points. Edges at x = 0 and x = 2 give centre 1 and radius 1, so x = 1.9 is on the path and
// x = 2 is not. Without centres, every position is off it.
bool TerrainPath::IsPositionOnPath(const glm::vec3& pos) {
    for (size_t i = 0; i < centers.size(); ++i) {
        if (glm::distance(centers[i], pos) < 0.5f * glm::distance(positionsA[i], positionsB[i])) {
            if (!_onPath) SetColor(_defaultPathColor);
            _onPath = true;
            return true;
        }
    }
    // Said once each time the rover leaves the path, not every frame it stays off it.
    if (_onPath) {
        SetColor(_outOfPathColor);
        Rv::Debug::Log("Out of path");
    }
    _onPath = false;
    return false;
}

void TerrainPath::OnRoverPosition(const glm::vec3& pos) {
    if (IsPositionOnPath(pos)) return;
    // The amount is scaled by frame time: 0.05 with a frame of 0.02 s costs 0.001 for each
    // position reported off the path.
    if (RoverController* rover = _rover.Get()) rover->Damage(Rv::Time::DeltaTime() * _damagePerFrame);
}

// Spot

void ExplorerSpot::Show(SpotCallback onSpotInteractionComplete, SpotCallback onSpotInteractionFailed,
                        CountdownCallback onSpotCountdownUpdate) {
    GetGameObject().SetActive(true);
    _onSpotInteractionComplete = std::move(onSpotInteractionComplete);
    _onSpotInteractionFailed = std::move(onSpotInteractionFailed);
    _onSpotCountdownUpdate = std::move(onSpotCountdownUpdate);
    ARMarsExplorerLevelController* level = ARMarsExplorerLevelController::Current();
    if (!level) {
        Rv::Debug::LogError("[ExplorerSpot] no exploration level controller");
        return;
    }
    _levelController = level;
    _rover = level->Rover();
    // Set before any arrival can be reported, because OnDestinationAchieved ignores reports in
    // other states.
    _state = State::AVAILABLE;
    Rv::Debug::Log(Rv::Str("[ExplorerSpot] Spot ", _id, " available"));
    if (_achieveDestinationTip != MarsExplorerDialogType::NONE)
        level->SendInfoMessage(MarsExplorerMessage(EnumName(_achieveDestinationTip)));
    // The path and the task are ready before the first arrival check can fire.
    if (ExplorerSpotInteraction* interaction = _interaction.Get()) interaction->OnSpotBecomeAvailable();
    if (TerrainPath* path = _terrainPath.Get()) path->Initialize();
    DestinationPoint* point = _startPoint.Get();
    // A spot without a start point counts as reached, just like one marked for automatic arrival.
    // The arrival goes through a frame tick instead of a direct call, so Show can return before
    // the task begins.
    if (_autoAchieveDestination || !point) {
        if (point) point->GetGameObject().SetActive(false);
        const Rv::Ref<ExplorerSpot> self(this);
        (void)BehaviourExtensions::TickForFrames(*this, 1, nullptr, [self] {
            if (ExplorerSpot* s = self.Get()) s->OnDestinationAchieved();
        });
        return;
    }
    // Set before the arrival check starts, since an arrival clears the marker; in the reverse
    // order an immediate arrival could leave it showing.
    level->UpdateLocationMarker(&point->GetTransform());
    const Rv::Ref<ExplorerSpot> self(this);
    point->Initialize([self] {
        if (ExplorerSpot* s = self.Get()) s->OnDestinationAchieved();
    });
}

void ExplorerSpot::OnDestinationAchieved() {
    ARMarsExplorerLevelController* level = _levelController.Get();
    if (!level || _state != State::AVAILABLE) return;
    Rv::Debug::Log(Rv::Str("[ExplorerSpot] Spot ", _id, " reached"));
    // Removes the travel tip before the task starts, because the task's Initialize may send its
    // own message.
    level->SendInfoMessage("");
    level->UpdateLocationMarker(nullptr);
    if (TerrainPath* path = _terrainPath.Get()) path->Terminate();
    if (_disableRoverOnDestinationAchieved) level->DisableAllMachines();
    // OnSpotFinished turns physics back on under this same flag, so the two places must change
    // together.
    if (_disableRoverPhysicOnDestinationAchieved)
        if (RoverController* rover = _rover.Get())
            if (RoverMovement* m = rover->Movement()) m->SetPhysicEnabled(false);
    if (_focusOnRover) {
        const Rv::Ref<ExplorerSpot> self(this);
        // The task starts only when the zoom calls back; without the focus option it starts at
        // once.
        level->ZoomOnRover([self] {
            if (ExplorerSpot* s = self.Get()) s->BeginInteraction();
        });
    } else {
        BeginInteraction();
    }
}

void ExplorerSpot::BeginInteraction() {
    // Must precede the task's Initialize: OnInteractionComplete drops reports in any other state,
    // so a task finishing immediately would be lost.
    _state = State::INTERACTION_PROCESS;
    _progressQuarter = 0;
    const Rv::Ref<ExplorerSpot> self(this);
    if (ExplorerSpotInteraction* interaction = _interaction.Get()) {
        interaction->Initialize(
            [self] {
                if (ExplorerSpot* s = self.Get()) s->OnInteractionComplete();
            },
            [self] {
                if (ExplorerSpot* s = self.Get()) s->OnInteractionFailed();
            },
            [self](float progress, float timer) {
                if (ExplorerSpot* s = self.Get()) s->OnCountdownRelay(progress, timer);
            });
        return;
    }
    (void)BehaviourExtensions::Delay(*this, kNoTaskDuration, [self] {
        if (ExplorerSpot* s = self.Get()) s->OnInteractionComplete();
    });
}

void ExplorerSpot::OnCountdownRelay(float progress, float timer) {
    // Each quarter of the task's progress is said once, for the traces of a run.
    const int quarter = static_cast<int>(std::floor(std::clamp(progress, 0.0f, 1.0f) * 4.0f));
    // Progress 0.55 gives quarter 2 and logs 50%. A jump from 0.2 to 0.8 logs only 75%, and full
    // progress, quarter 4, logs nothing.
    if (quarter > _progressQuarter && quarter < 4) Rv::Debug::Log(Rv::Str("[ExplorerSpot] Spot ", _id, " progress ", quarter * 25, "%"));
    // Keeping the maximum stops a quarter from being logged again when progress falls back and
    // rises.
    _progressQuarter = std::max(_progressQuarter, quarter);
    if (_onSpotCountdownUpdate) _onSpotCountdownUpdate(progress, timer);
}

void ExplorerSpot::OnInteractionComplete() {
    // A task reports completion once; a second report would skip the next spot.
    if (_state != State::INTERACTION_PROCESS) return;
    _state = State::INTERACTION_COMPLETE;
    // Resets the countdown for listeners before the dialog, which may stay open for a while.
    if (_onSpotCountdownUpdate) _onSpotCountdownUpdate(0.0f, 0.0f);
    Hide();
    ARMarsExplorerLevelController* level = _levelController.Get();
    MarsExplorerDialogs* dialogs = level ? level->Dialogs() : nullptr;
    // Without a message or a dialog controller the spot finishes now; otherwise finishing waits
    // for the dialog's callback, and the next spot with it.
    if (_onCompleteMessage == MarsExplorerDialogType::NONE || !dialogs) {
        OnSpotFinished();
        return;
    }
    const Rv::Ref<ExplorerSpot> self(this);
    dialogs->ShowInfoDialog(_onCompleteMessage, [self] {
        if (ExplorerSpot* s = self.Get()) s->OnSpotFinished();
    });
}

void ExplorerSpot::OnSpotFinished() {
    ARMarsExplorerLevelController* level = _levelController.Get();
    if (level) {
        if (_clearfocusOnRover) level->SetDefaultZoom(nullptr);
        if (_enableRoverOnComplete) level->ShitchToRover();
    }
    if (_disableRoverPhysicOnDestinationAchieved)
        if (RoverController* rover = _rover.Get())
            if (RoverMovement* m = rover->Movement()) m->SetPhysicEnabled(true);
    if (!_analyticsTaskName.empty())
        if (auto* log = Engine::AppManager::AnalyticsLog())
            log->LogEvent(AnalyticsEvent::mission_task_complete, AnalyticsController::parameterTaskName, _analyticsTaskName);
    Rv::Debug::Log(Rv::Str("[ExplorerSpot] Spot ", _id, " complete"));
    // Kept last because this call lets the list show the next spot; zoom, control and physics must
    // be restored before that spot changes them.
    if (_onSpotInteractionComplete) _onSpotInteractionComplete();
}

// Failure bypasses OnSpotFinished, so there is no dialog, no analytics event and no change to
// zoom, control or physics.
void ExplorerSpot::OnInteractionFailed() {
    _state = State::INTERACTION_FAILED;
    Hide();
    if (_onSpotInteractionFailed) _onSpotInteractionFailed();
}

void ExplorerSpot::Hide() {
    StopRoutine(_stateRoutine);
    // Deactivating the path also drops its rover subscription through OnDisable, which stops the
    // damage.
    if (TerrainPath* path = _terrainPath.Get()) path->GetGameObject().SetActive(false);
    GetGameObject().SetActive(false);
}

// Spot list

ExplorerSpot* ExplorerSpots::CurrentSpot() const {
    // An index equal to the list size is normal here: it is the value left after the last spot
    // completes.
    if (_currentSpotID < 0 || _currentSpotID >= static_cast<int>(_spots.size())) return nullptr;
    return _spots[static_cast<size_t>(_currentSpotID)].Get();
}

void ExplorerSpots::Initialize() {
    _currentSpotID = 0;
    _stopped = false;
    for (const auto& spot : _spots)
        if (ExplorerSpot* s = spot.Get()) s->Hide();
    // A repeated Initialize replaces the pending start, so the mission cannot begin twice.
    BehaviourExtensions::KillRoutine(*this, _startRoutine);
    const Rv::Ref<ExplorerSpots> self(this);
    _startRoutine = BehaviourExtensions::Delay(*this, kStartDelay, [self] {
        ExplorerSpots* s = self.Get();
        if (!s || s->_stopped) return;
        // The debug spot is for development runs (a scene opened by name) only.
        const ARMarsExplorerLevelController* level = ARMarsExplorerLevelController::Current();
        const bool development = Rv::Application::IsEditor() || (level && level->_developerKeys);
        if (ExplorerSpot* debug = s->_debugSpot.Get(); debug && development) {
            const auto it = std::find_if(s->_spots.begin(), s->_spots.end(), [debug](const auto& r) { return r.Get() == debug; });
            // Completion continues from this index: a debug spot at 3 is followed by spot 4. One
            // that is not in the list counts as 0 and is followed by spot 1.
            s->_currentSpotID = it == s->_spots.end() ? 0 : static_cast<int>(it - s->_spots.begin());
            s->ShowSpot(*debug);
            return;
        }
        s->InitNextSpot();
    });
}

bool ExplorerSpots::SetDevelopmentStart(int index) {
    if (index < 0 || index >= static_cast<int>(_spots.size())) return false;
    ExplorerSpot* spot = _spots[static_cast<size_t>(index)].Get();
    if (!spot) return false;
    // Only recorded here; the delayed start in Initialize shows it, so this must be set before
    // that delay runs out.
    _debugSpot = spot;
    const ARMarsExplorerLevelController* level = ARMarsExplorerLevelController::Current();
    RoverController* rover = level ? level->Rover() : nullptr;
    // The rover stands where it last drove to: a spot reached at once (the next task on the same
    // ground, or the helicopter's) leaves it where it was.
    const DestinationPoint* from = nullptr;
    // Walks back to the nearest earlier spot that was driven to: for index 5 with spots 4 and 3
    // reached automatically, spot 2 is used. A spot lacking a start point does not end the search.
    for (int i = index - 1; i >= 0 && !from; --i)
        if (const ExplorerSpot* before = _spots[static_cast<size_t>(i)].Get(); before && !before->_autoAchieveDestination)
            from = before->_startPoint.Get();
    // Still a success: the start spot is recorded, there is just no rover or earlier point to
    // place it at.
    if (!rover || !from) return true;
    Rv::Transform& t = rover->GetTransform();
    const Rv::Transform* stage = t.Parent();
    auto local = [stage](const glm::vec3& world) { return stage ? stage->InverseTransformPoint(world) : world; };
    // The small lift is added after the conversion, so it is measured in the stage's units and
    // scales with the stage.
    const glm::vec3 p = local(from->GetTransform().Position()) + glm::vec3(0.0f, 0.05f, 0.0f);
    t.SetLocalPosition(p);
    if (const DestinationPoint* to = spot->_startPoint.Get()) {
        const glm::vec3 d = local(to->GetTransform().Position()) - p;
        // With the two points almost above each other there is no heading to derive, so the
        // rotation is kept and a zero vector is never normalized. By default quatLookAt aims the
        // -Z axis, hence the negated direction, which turns +Z towards the destination.
        if (glm::length(glm::vec2(d.x, d.z)) > 1e-3f)
            t.SetLocalRotation(glm::quatLookAt(-Rv::SafeNormalize(glm::vec3(d.x, 0.0f, d.z)), Rv::Vector3Up));
    }
    if (RoverMovement* m = rover->Movement())
        if (Rv::Rigidbody* body = m->_rigidbody.Get()) {
            // Stops motion from before the move from carrying on at the new place.
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    // The scan flies the helicopter that a skipped spot made appear at the rover.
    HelicopterController* helicopter = level->Helicopter();
    if (helicopter && dynamic_cast<const TerrainScanExplorerInteraction*>(spot->_interaction.Get()))
        if (const auto* spawn = GetGameObject().GetComponentInChildren<SpawnHelicopterAnimationSequence>(true))
            spawn->PlaceAtRover(*helicopter, *rover);
    return true;
}

void ExplorerSpots::InitNextSpot() {
    if (_stopped) return;
    if (_currentSpotID < static_cast<int>(_spots.size())) {
        if (ExplorerSpot* spot = CurrentSpot()) {
            ShowSpot(*spot);
            return;
        }
        Rv::Debug::LogWarning(Rv::Str("[ExplorerSpots] spot ", _currentSpotID, " is missing"));
        // Steps over an empty entry and tries again: with spots A, empty, B, finishing A moves the
        // index to 1, then 2, and B is shown.
        ++_currentSpotID;
        InitNextSpot();
        return;
    }
    // Reached once the index passes the last entry; an empty list gets here on its first call.
    onAllSpotsFinished.Raise();
}

void ExplorerSpots::ShowSpot(ExplorerSpot& spot) {
    const Rv::Ref<ExplorerSpots> self(this);
    spot.Show(
        [self] {
            ExplorerSpots* s = self.Get();
            // A completion can still arrive after Stop, for example from an open dialog, and must
            // not show another spot.
            if (!s || s->_stopped) return;
            ++s->_currentSpotID;
            s->InitNextSpot();
        },
        [] {},  // a failed task leaves the mission at this spot
        [self](float progress, float timer) {
            if (ExplorerSpots* s = self.Get()) s->onSpotCountdownUpdate.Raise(progress, timer);
        });
}

void ExplorerSpots::Stop() {
    // Set before anything else, so a start or completion already under way finds the mission
    // stopped.
    _stopped = true;
    BehaviourExtensions::KillRoutine(*this, _startRoutine);
    if (ExplorerSpot* spot = CurrentSpot()) spot->Hide();
}

}  // namespace Tenvar
