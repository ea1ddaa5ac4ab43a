/*
 * Runs the tasks a spot can set: tapping an object, aiming the camera, turning the rover and
 * scanning terrain with the helicopter. Initialize passes the callbacks to the base class and asks
 * the level for the vehicles; progress then flows out through the countdown callback until the
 * task terminates and reports completion. Updates and progress ticks test IsActive first, because
 * a task can end in the middle of a frame. The scan is layered: nodes report to the grid, and the
 * grid reports to the task once every node is counted.
 */
#include "experiences/mars_exploration/ExplorerInteractions.h"

#include <cmath>

#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverMovement.h"
#include "experiences/mars_exploration/RoverParts.h"
#include "experiences/mars_exploration/MarsExplorerDialogs.h"
#include "services/audio/RedvaleAudioManager.h"
#include "ui/world/WorldSpaceButton.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

namespace {

/// Plays a rover animation held at speed 0 until its task runs; its animator, or nullptr.
Rv::Animator* PlayHeldRoverAnimation(ARMarsExplorerLevelController* level, const std::string& name) {
    // Null is a normal result: the task then takes its progress from another source, such as its
    // timer.
    if (name.empty() || !level) return nullptr;
    RoverController* rover = level->Rover();
    RoverAnimator* animator = rover ? rover->Animator() : nullptr;
    if (!animator) return nullptr;
    return animator->PlayAnimation(name, nullptr);
}

// A value of 1 marks the end of the first pass, so the callers compare against 1 to see whether
// the animation is over.
float RoverAnimationTime(const Rv::Animator& animator) { return animator.GetCurrentAnimatorStateInfo(0).normalizedTime; }

}  // namespace

// Tap task

WorldSpaceButton* ClickExplorerInteraction::TargetButton() const noexcept { return _button.Get(); }

void ClickExplorerInteraction::Initialize(SpotCallback onComplete, SpotCallback onFailed, CountdownCallback onCountdownUpdate) {
    ExplorerSpotInteraction::Initialize(std::move(onComplete), std::move(onFailed), std::move(onCountdownUpdate));
    _interactionProgress = 0.0f;
    _arCamera = Rv::Camera::Main();
    ARMarsExplorerLevelController* level = Level();
    if (level) level->DisableAllMachines();
    _roverAnimator = PlayHeldRoverAnimation(level, _roverAnimationName);
    // Holds the pose until RunTask sets the task's own speed.
    if (Rv::Animator* a = _roverAnimator.Get()) a->speed = 0.0f;
    if (WorldSpaceButton* button = _button.Get()) {
        _buttonConnection = button->onClick.Subscribe([this] { RunTask(true); }, *this);
        button->SetInteractable(true);
        button->EnableHighlight();
    }
    if (_showTapInteractionView && level) level->ClickInteractionBegin(this);
    // Without a button there is nothing to wait for. This comes last because a task with duration
    // 0 and no rover animation completes inside this very call, after the panel has been told of
    // it.
    if (!_button) RunTask(false);
}

void ClickExplorerInteraction::RunTask(bool tapped) {
    if (!IsActive()) return;
    if (tapped) {
        // The first tap releases the button, so a second one cannot start the sequence again.
        _buttonConnection.Disconnect();
        if (WorldSpaceButton* button = _button.Get()) {
            button->SetInteractable(false);
            button->DisableHighlight();
        }
    }
    if (!_poivotInRangeRoutine.IsRunning()) {
        if (Rv::Animator* a = _roverAnimator.Get()) a->speed = _roverAnimationSpeed;
        // The handle is stored before the direct step below, because that step may stop the tick
        // through it.
        _poivotInRangeRoutine = BehaviourExtensions::Tick(*this, [this] { ProgressStep(); }, nullptr);
        ProgressStep();
    }
    if (IExplorerTaskSequence* sequence = _animationSequence.Get()) {
        // The sequence keeps this callback, so it holds a Ref: if the task object is gone by then,
        // the call does nothing.
        const Rv::Ref<ClickExplorerInteraction> self(this);
        sequence->StartAnimation([self] {
            if (ClickExplorerInteraction* s = self.Get()) s->SetInteractionComplete();
        });
    }
    // Raised only for a real tap, not for an automatic start; the panel answers by switching to
    // the progress text.
    if (tapped) onClick.Raise();
}

void ClickExplorerInteraction::ProgressStep() {
    if (!IsActive()) return;
    // One source drives the progress: the rover animation, else the timer, else the sequence.
    if (Rv::Animator* a = _roverAnimator.Get()) {
        // Up to 1 the animation's time is the progress. Beyond 1 only the tick stops, and
        // completion is left to the sequence's callback.
        const float t = RoverAnimationTime(*a);
        if (t <= 1.0f) {
            _interactionProgress = t;
            return;
        }
    } else if (_interactionDuration != -1.0f) {
        // With a duration of 4 and frames of 0.02 each step adds 0.005, so the task takes about
        // 200 steps. A duration of 0 adds a full 1 instead of dividing by zero.
        _interactionProgress += _interactionDuration > 0.0f ? Rv::Time::DeltaTime() / _interactionDuration : 1.0f;
        if (_interactionProgress >= 1.0f) SetInteractionComplete();
        return;
    } else if (const IExplorerTaskSequence* sequence = _animationSequence.Get()) {
        const float p = sequence->InteractionProgress();
        if (p < 1.0f) {
            _interactionProgress = p;
            return;
        }
    }
    // Reached when the animation or sequence has run its course, or when the task has no source of
    // progress at all.
    BehaviourExtensions::KillRoutine(*this, _poivotInRangeRoutine);
}

void ClickExplorerInteraction::Update() {
    if (IsActive()) OnCountdownUpdate(_interactionProgress, _elapsedTime);
}

void ClickExplorerInteraction::SetInteractionComplete() {
    if (!IsActive()) return;  // one completion per task
    // Stops the tick and the button before the base class reports completion. The base call is
    // qualified because a plain one would call this method again.
    Terminate();
    ExplorerSpotInteraction::SetInteractionComplete();
}

void ClickExplorerInteraction::Terminate() {
    BehaviourExtensions::KillRoutine(*this, _poivotInRangeRoutine);
    _buttonConnection.Disconnect();
    ExplorerSpotInteraction::Terminate();
}

// Aim task

void FocusOnTransformExplorerInteraction::OnSpotBecomeAvailable() {
    // Both objects stay hidden until Initialize, so the user does not see them while the spot is
    // merely available.
    if (Rv::Transform* t = _targetTransform.Get()) t->GetGameObject().SetActive(false);
    if (Rv::Transform* f = _cameraFocusTransform.Get()) f->GetGameObject().SetActive(false);
}

void FocusOnTransformExplorerInteraction::Initialize(SpotCallback onComplete, SpotCallback onFailed,
                                                     CountdownCallback onCountdownUpdate) {
    ExplorerSpotInteraction::Initialize(std::move(onComplete), std::move(onFailed), std::move(onCountdownUpdate));
    _interactionProgress = 0.0f;
    // Infinity keeps the task out of range until a focus and a target have given a real distance.
    _currentRayDistanceToTarget = Rv::Infinity;
    if (Rv::Transform* t = _targetTransform.Get()) {
        t->GetGameObject().SetActive(true);
        // Remembered so that Terminate can put the target back.
        _targetTransformStartPos = t->Position();
    }
    if (Rv::Transform* f = _cameraFocusTransform.Get()) f->GetGameObject().SetActive(true);
    _arCamera = Rv::Camera::Main();
    ARMarsExplorerLevelController* level = Level();
    if (level) level->DisableAllMachines();
    _roverAnimator = PlayHeldRoverAnimation(level, _roverAnimationName);
}

void FocusOnTransformExplorerInteraction::Update() {
    if (!IsActive()) return;
    Rv::Transform* focus = _cameraFocusTransform.Get();
    Rv::Camera* cam = _arCamera.Get();
    if (!cam) cam = Rv::Camera::Main();
    if (cam && focus) {
        // The aim point is a fraction of the screen, which keeps it independent of resolution:
        // (0.5, 0.5) on 1920 by 1080 becomes (960, 540).
        const glm::vec3 screen(_raycastPos.x * static_cast<float>(Rv::Screen::Width()),
                               _raycastPos.y * static_cast<float>(Rv::Screen::Height()), 0.0f);
        Rv::RaycastHit hit;
        // When the ray hits nothing, the focus stays at its last position and the distance is
        // still measured from there.
        if (Rv::Physics::Raycast(cam->ScreenPointToRay(screen), hit)) {
            const glm::vec3 own = focus->Position();
            // A locked axis keeps the focus object's own coordinate, while x follows the hit in
            // any case.
            focus->SetPosition({hit.point.x, _lockCameraFocusY ? own.y : hit.point.y, _lockCameraFocusZ ? own.z : hit.point.z});
        }
    }
    if (const Rv::Transform* target = _targetTransform.Get(); focus && target) {
        const glm::vec3 d = focus->Position() - target->Position();
        // Height is left out, so only the distance along the ground counts: an offset of (3, 7, 4)
        // gives 5.
        _currentRayDistanceToTarget = std::hypot(d.x, d.z);
    }
    if (_currentRayDistanceToTarget < _maxCorrectDistance) {
        // This runs every frame in range, and the test keeps a second tick from doubling the
        // progress rate.
        if (!_poivotInRangeRoutine.IsRunning()) {
            if (Rv::Animator* a = _roverAnimator.Get()) a->speed = _roverAnimationSpeed;
            _poivotInRangeRoutine = BehaviourExtensions::Tick(*this, [this] { ProgressStep(); }, nullptr);
        }
    } else {
        // Looking away pauses the task; the progress made stays.
        BehaviourExtensions::KillRoutine(*this, _poivotInRangeRoutine);
        if (Rv::Animator* a = _roverAnimator.Get()) a->speed = 0.0f;
    }
    // Tested again in case the task has ended since the top of the method.
    if (IsActive()) OnCountdownUpdate(_interactionProgress, 0.0f);
}

void FocusOnTransformExplorerInteraction::ProgressStep() {
    if (!IsActive()) return;
    if (Rv::Animator* a = _roverAnimator.Get()) {
        const float t = RoverAnimationTime(*a);
        // Unlike the tap task, the end of the animation completes this task directly.
        if (t > 1.0f) {
            Finish();
            return;
        }
        _interactionProgress = t;
        return;
    }
    // Here -1 has no special meaning: any duration of 0 or less completes the task on its first
    // step.
    _interactionProgress += _interactionDuration > 0.0f ? Rv::Time::DeltaTime() / _interactionDuration : 1.0f;
    if (_interactionProgress >= 1.0f) Finish();
}

void FocusOnTransformExplorerInteraction::Finish() {
    // Terminated before the mission moves on, so nothing of this task runs into the next spot.
    Terminate();
    SetInteractionComplete();
}

void FocusOnTransformExplorerInteraction::SetInteractionComplete() {
    ExplorerSpotInteraction::SetInteractionComplete();
    // Makes up for the DisableAllMachines call in Initialize, once the base class has reported
    // completion.
    if (ARMarsExplorerLevelController* level = Level()) level->ShitchToRover();
}

void FocusOnTransformExplorerInteraction::Terminate() {
    BehaviourExtensions::KillRoutine(*this, _poivotInRangeRoutine);
    if (Rv::Transform* t = _targetTransform.Get()) {
        t->SetPosition(_targetTransformStartPos);
        t->GetGameObject().SetActive(false);
    }
    if (Rv::Transform* f = _cameraFocusTransform.Get()) f->GetGameObject().SetActive(false);
    ExplorerSpotInteraction::Terminate();
}

// Rotation task

bool RoverRotationExplorerInteraction::IsFacing(const glm::vec3& roverPosition, const glm::vec3& roverForward,
                                                const glm::vec3& target, float thresholdDegrees) {
    // Both vectors are flattened onto the ground, so slopes and height differences do not count.
    // With forward (0, 0, 1) and a target offset of (1, 5, 10) the angle is about 5.7 degrees,
    // which passes a threshold of 10 but not one of 5.
    const glm::vec3 forward = Rv::ProjectOnPlane(roverForward, Rv::Vector3Up);
    const glm::vec3 toTarget = Rv::ProjectOnPlane(target - roverPosition, Rv::Vector3Up);
    // The sign only tells left from right, so the absolute value treats both sides alike.
    return std::abs(Rv::SignedAngle(forward, toTarget, Rv::Vector3Up)) < thresholdDegrees;
}

void RoverRotationExplorerInteraction::OnSpotBecomeAvailable() {
    ExplorerSpotInteraction::OnSpotBecomeAvailable();
    if (Rv::Transform* t = _targetTransform.Get()) t->GetGameObject().SetActive(false);
}

void RoverRotationExplorerInteraction::Initialize(SpotCallback onComplete, SpotCallback onFailed,
                                                  CountdownCallback onCountdownUpdate) {
    ExplorerSpotInteraction::Initialize(std::move(onComplete), std::move(onFailed), std::move(onCountdownUpdate));
    if (Rv::Transform* t = _targetTransform.Get()) {
        t->GetGameObject().SetActive(true);
        _targetTransformStartPos = t->Position();
    }
    ARMarsExplorerLevelController* level = Level();
    if (level) level->DisableAllMachines();
    _roverController = level ? level->Rover() : nullptr;
}

void RoverRotationExplorerInteraction::Update() {
    if (!IsActive()) return;
    RoverController* rover = _roverController.Get();
    const Rv::Transform* target = _targetTransform.Get();
    if (rover && target) {
        const glm::vec3 position = rover->GetTransform().Position();
        const glm::vec3 toTarget = target->Position() - position;
        // Set again each frame, so the rover keeps turning to the right place even if it or the
        // target moves.
        if (RoverMovement* m = rover->Movement()) m->SetRotationToPosition(position + toTarget);
        if (IsFacing(position, rover->GetTransform().Forward(), target->Position(), _angleTreshold)) {
            SetInteractionComplete();
            // Leaves at once, so no countdown update follows the completion.
            return;
        }
    }
    OnCountdownUpdate(_interactionProgress, 0.0f);
}

void RoverRotationExplorerInteraction::SetInteractionComplete() {
    // Replaces the steering target that Update last set, which would otherwise stay with the
    // movement after the task.
    if (RoverController* rover = _roverController.Get())
        if (RoverMovement* m = rover->Movement()) m->SetRotationToPosition(glm::vec3(0.0f));
    Terminate();
    ExplorerSpotInteraction::SetInteractionComplete();
}

void RoverRotationExplorerInteraction::Terminate() {
    if (Rv::Transform* t = _targetTransform.Get()) t->GetGameObject().SetActive(false);
    ExplorerSpotInteraction::Terminate();
}

// Scan node

void TerrainScanGridNode::Initialize(NodeCallback callback) {
    // Stored on each start, so the node reports to whoever initialized it last: the grid, or the
    // scan task for the safety area.
    _onIntercaction = std::move(callback);
    GetGameObject().SetActive(true);
    Rv::Transform* ground = _groundPositionTransform.Get();
    if (!ground) return;
    Rv::RaycastHit hit;
    // Looks straight down for the ground, and the shift builds a mask holding only the ground
    // layer's bit. Trigger colliders count as hits too. On a miss the ground marker keeps its
    // place.
    if (Rv::Physics::Raycast(GetTransform().Position(), -Rv::Vector3Up, hit, kGroundRayLength, 1 << kGroundLayer,
                             Rv::QueryTriggerInteraction::Collide))
        ground->SetPosition(hit.point);
}

void TerrainScanGridNode::Interaction() {
    // A scanned node is hidden; a hit on one still on its way out reports nothing more.
    if (_isComplete && !_multiInteraction) return;
    // Set before the callback, because the grid counts completed nodes inside it and must include
    // this one.
    _isComplete = true;
    if (_onIntercaction) _onIntercaction(*this);
    // A node with multiple interactions stays active and reports again on later hits, with no
    // sound.
    if (_multiInteraction) return;
    if (auto* audio = Engine::AppManager::Audio()) (void)audio->PlaySound2D("CameraShutter", 1.0f);
    Hide();
}

void TerrainScanGridNode::Hide() { GetGameObject().SetActive(false); }

// Scan grid

void TerrainScanGrid::CollectNodes() {
    // The list is built once by whichever of Hide and Initialize comes first. Inactive nodes are
    // included, since hidden ones must still be found.
    if (!_nodes.empty()) return;
    for (TerrainScanGridNode* node : GetGameObject().GetComponentsInChildren<TerrainScanGridNode>(true)) _nodes.emplace_back(node);
}

void TerrainScanGrid::Initialize(std::function<void()> onScanComplete) {
    CollectNodes();
    _onScanComplete = std::move(onScanComplete);
    _levelController = ARMarsExplorerLevelController::Current();
    _completeReported = false;
    GetGameObject().SetActive(true);
    // The nodes keep the callback, so it holds a Ref and does nothing once the grid is gone.
    const Rv::Ref<TerrainScanGrid> self(this);
    for (const auto& ref : _nodes)
        if (TerrainScanGridNode* node = ref.Get())
            node->Initialize([self](TerrainScanGridNode& n) {
                if (TerrainScanGrid* g = self.Get()) g->OnNode(n);
            });
}

float TerrainScanGrid::GetNormalizedProgress() const {
    // An empty grid reports 0, which avoids dividing by zero and means it does not count as
    // complete.
    if (_nodes.empty()) return 0.0f;
    int complete = 0;
    for (const auto& ref : _nodes)
        if (const TerrainScanGridNode* node = ref.Get(); node && node->IsComplete()) ++complete;
    // With 3 of 4 nodes scanned this is 0.75. Equal counts give exactly 1, so OnNode can compare
    // against 1 without a tolerance.
    return static_cast<float>(complete) / static_cast<float>(_nodes.size());
}

// Compares the distance from the helicopter to each open node's ground point, height included. On
// a tie the earlier node in the list wins; with no helicopter or no open node the result is null.
TerrainScanGridNode* TerrainScanGrid::NearestNode() const {
    const ARMarsExplorerLevelController* level = _levelController.Get();
    const HelicopterController* helicopter = level ? level->Helicopter() : nullptr;
    if (!helicopter) return nullptr;
    const glm::vec3 from = helicopter->GetTransform().Position();
    TerrainScanGridNode* best = nullptr;
    float bestDistance = Rv::Infinity;
    for (const auto& ref : _nodes) {
        TerrainScanGridNode* node = ref.Get();
        // Scanned nodes are gone from the ground: the arrow never points back at one.
        if (!node || node->IsComplete() || !node->GroundPositionTransform()) continue;
        const float d = glm::distance(node->GroundPositionTransform()->Position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = node;
        }
    }
    return best;
}

void TerrainScanGrid::ShowDirectionMarker() {
    ARMarsExplorerLevelController* level = _levelController.Get();
    if (!level) return;
    TerrainScanGridNode* node = NearestNode();
    // Null is passed on deliberately, so the marker loses its target when no node qualifies.
    level->UpdateLocationMarker(node ? node->GroundPositionTransform() : nullptr);
}

void TerrainScanGrid::OnNode(TerrainScanGridNode& node) {
    if (!node._multiInteraction) {
        int complete = 0;
        for (const auto& ref : _nodes)
            if (const TerrainScanGridNode* n = ref.Get(); n && n->IsComplete()) ++complete;
        Rv::Debug::Log(Rv::Str("[TerrainScan] Node scanned ", complete, "/", _nodes.size()));
    }
    // In a grid of 4, the third scan moves the marker to the last open node, and the fourth falls
    // through to the completion below.
    if (GetNormalizedProgress() < 1.0f) {
        ShowDirectionMarker();
        return;
    }
    // A node with multiple interactions can report again when the grid is already full, so
    // completion is passed on only once.
    if (_completeReported) return;
    _completeReported = true;
    // Cleared before the callback, because the scan task answers by pointing the marker at the end
    // point. The other order would wipe that target.
    if (ARMarsExplorerLevelController* level = _levelController.Get()) level->UpdateLocationMarker(nullptr);
    if (_onScanComplete) _onScanComplete();
}

void TerrainScanGrid::Hide() {
    CollectNodes();
    for (const auto& ref : _nodes)
        if (TerrainScanGridNode* node = ref.Get()) node->Hide();
}

// Terrain scan task

void TerrainScanExplorerInteraction::OnSpotBecomeAvailable() {
    ExplorerSpotInteraction::OnSpotBecomeAvailable();
    // Each object is hidden until its turn: the grid and the safety area appear when the task
    // starts, the end point after the scan.
    if (DestinationPoint* end = _endPoint.Get()) end->Hide();
    if (TerrainScanGrid* grid = _grid.Get()) grid->Hide();
    if (TerrainScanGridNode* safety = _roverSafetyArea.Get()) safety->Hide();
}

void TerrainScanExplorerInteraction::Initialize(SpotCallback onComplete, SpotCallback onFailed,
                                                CountdownCallback onCountdownUpdate) {
    ExplorerSpotInteraction::Initialize(std::move(onComplete), std::move(onFailed), std::move(onCountdownUpdate));
    _isScanComplete = false;
    ARMarsExplorerLevelController* level = Level();
    if (!level) return;
    // Both lines are fetched once here, so that OnEnergy can compare them with the last line
    // shown.
    _scanTip = MarsExplorerMessage(EnumName(MarsExplorerDialogType::INGENUITY_SCAN_TIP));
    _scanCompleteTip = MarsExplorerMessage(EnumName(MarsExplorerDialogType::INGENUITY_SCAN_COMPLETE_TIP));
    // Subscribed before the charging tip is sent at the end of this method, so that line is
    // recorded as well.
    _infoConnection = level->OnInfoMessageAppear.Subscribe([this](const std::string& m) { _lastInfo = m; }, *this);
    level->SwitchToHelicopter();
    _helicopter = level->Helicopter();
    if (HelicopterController* h = _helicopter.Get()) {
        // Connected before the helicopter is released, so energy changes that follow the release
        // are reported.
        _energyConnection = h->OnEnergyValueChange.Subscribe([this](float t) { OnEnergy(t); }, *this);
        h->SetFreezed(false);
    }
    _rover = level->Rover();
    if (TerrainScanGrid* grid = _grid.Get()) grid->Initialize([this] { OnScanComplete(); });
    if (TerrainScanGridNode* safety = _roverSafetyArea.Get()) {
        if (const RoverController* rover = _rover.Get()) {
            const glm::vec3 r = rover->GetTransform().Position();
            Rv::Transform& st = safety->GetTransform();
            // Takes over the rover's x and z but keeps the area's own height: a rover at (4, 1, 7)
            // and an area at height 0.2 give (4, 0.2, 7). This must precede the area's Initialize,
            // whose ground ray starts from the node's position.
            st.SetPosition({r.x, st.Position().y, r.z});
        }
        safety->Initialize([this](TerrainScanGridNode&) { OnSafetyArea(); });
    }
    level->SendInfoMessage(MarsExplorerMessage(EnumName(MarsExplorerDialogType::INGENUITY_CHARGING_TIP)));
}

void TerrainScanExplorerInteraction::OnEnergy(float t) {
    if (!IsActive()) return;
    const TerrainScanGrid* grid = _grid.Get();
    OnCountdownUpdate(grid ? grid->GetNormalizedProgress() : 0.0f, t);
    // Readings below full energy only update the display; the marker and the tip wait for a full
    // charge.
    if (t < 1.0f) return;
    ARMarsExplorerLevelController* level = Level();
    if (!level) return;
    if (!_isScanComplete)
        if (TerrainScanGrid* g = _grid.Get()) g->ShowFirstDirectionMarker();
    // The line is sent again only when something else has replaced it, not on every full reading.
    const std::string& tip = _isScanComplete ? _scanCompleteTip : _scanTip;
    if (_lastInfo != tip) level->SendInfoMessage(tip);
}

void TerrainScanExplorerInteraction::OnScanComplete() {
    if (!IsActive() || _isScanComplete) return;
    // Set before the messages below, so an energy reading from here on picks the completion tip.
    _isScanComplete = true;
    Rv::Debug::Log("[TerrainScan] Scan complete");
    ARMarsExplorerLevelController* level = Level();
    if (DestinationPoint* end = _endPoint.Get()) {
        // The end point is armed only now, so passing it during the scan does not finish the task.
        end->Initialize([this] { OnEndPointReached(); });
        if (level) level->UpdateLocationMarker(&end->GetTransform());
    }
    if (level) level->SendInfoMessage(_scanCompleteTip);
}

void TerrainScanExplorerInteraction::OnEndPointReached() {
    if (!IsActive()) return;
    if (ARMarsExplorerLevelController* level = Level()) {
        level->UpdateLocationMarker(nullptr);
        level->SetHelicopterVisible(false, kHideHelicopterDelay);
    }
    // Drops the energy and message subscriptions before completion is reported, so no late reading
    // can send a tip into the next spot.
    Terminate();
    SetInteractionComplete();
}

void TerrainScanExplorerInteraction::OnSafetyArea() {
    ARMarsExplorerLevelController* level = Level();
    // The warning belongs to running play only; entering the area in another level state shows
    // nothing.
    if (!level || level->State() != LevelState::PROGRESS) return;
    if (MarsExplorerDialogs* dialogs = level->Dialogs()) dialogs->OnIngenuityEnterRoverSafeArea();
}

void TerrainScanExplorerInteraction::Terminate() {
    _energyConnection.Disconnect();
    _infoConnection.Disconnect();
    // The safety area belongs to this task alone, so it goes away with it and cannot raise its
    // dialog during a later one.
    if (TerrainScanGridNode* safety = _roverSafetyArea.Get()) safety->Hide();
    ExplorerSpotInteraction::Terminate();
}

}  // namespace Tenvar
