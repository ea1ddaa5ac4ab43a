/*
 * Runs a level where one vehicle at a time, a rover or the helicopter, is active and under
 * control. Choosing a vehicle goes through SwitchTo, which switches the old one off, puts the new
 * one in its place, hands it control and then informs listeners and the shadow. Perseverance has
 * extra actions for its mast camera and arm, which share its animator and the info message.
 * Initialize has to come first, since it switches the other vehicles off and makes Perseverance
 * current.
 */
#include "experiences/rovers_overview/ARMarsRoversOverviewLevelController.h"

#include "ar/helpers/FakeShadowProjector.h"
#include "core/analytics/AnalyticsEvent.h"
#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/RoverCameraDevice.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverParts.h"
#include "experiences/orbit/ISkyreachRecorder.h"
#include "experiences/rovers_overview/RoversOverviewTypes.h"

namespace Tenvar {

namespace {

// Control is withdrawn while the object is still active and given back only once it is active
// again, so an inactive vehicle isn't left holding control.
void SetVehicleActive(MachineController* vehicle, bool active) {
    if (!vehicle) return;
    if (!active) vehicle->SetControlEnabled(false);
    vehicle->GetGameObject().SetActive(active);
    if (active) vehicle->SetControlEnabled(true);
}

/// Puts `vehicle` where `from` stands, turned as it is: a rover on the stage's ground level (its
/// parent's height 0), the helicopter at the very place.
void PlaceAt(MachineController& vehicle, const Rv::Transform& from) {
    Rv::Transform& t = vehicle.GetTransform();
    glm::vec3 position = from.Position();
    if (dynamic_cast<RoverController*>(&vehicle)) {
        const Rv::Transform* parent = t.Parent();
        // The height is flattened in the parent's space because the stage itself may stand at any
        // height. With an upright, unscaled parent at height 5 and the helicopter at 7, local y is
        // 2, becomes 0, and the rover lands at 5. Without a parent, world height 0 is used.
        glm::vec3 local = parent ? parent->InverseTransformPoint(position) : position;
        local.y = 0.0f;
        position = parent ? parent->TransformPoint(local) : local;
    }
    t.SetPosition(position);
    t.SetRotation(from.Rotation());
    // A body that waited inactive keeps no speed from before.
    if (auto* body = vehicle.GetGameObject().GetComponent<Rv::Rigidbody>()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

// The caller owns the flag and passes it by reference, so each event keeps its own count of at
// most one per controller.
void LogOnce(bool& sent, AnalyticsEvent event) {
    if (sent) return;
    sent = true;
    if (auto* analytics = Engine::AppManager::AnalyticsLog()) analytics->LogEvent(event);
}

}  // namespace

ARMarsRoversOverviewLevelController* ARMarsRoversOverviewLevelController::Current() {
    return dynamic_cast<ARMarsRoversOverviewLevelController*>(LevelController::Instance());
}

// Without a recorder the answer is false.
bool ARMarsRoversOverviewLevelController::IsRecordingOrSharing() const { return recorder && recorder->IsRecordingOrSharing(); }

void ARMarsRoversOverviewLevelController::Initialize() {
    ARLevelController::Initialize();
    const MachineController* perseverance = _perseverenceController.Get();
    for (MachineController* other : {_opportunityController.Get(), _sojournerController.Get(), _ingenuityController.Get()}) {
        if (!other) continue;
        // The waiting vehicles take over Perseverance's pose. If Perseverance is absent they keep
        // their own places, but are switched off all the same.
        if (perseverance) {
            other->GetTransform().SetPosition(perseverance->GetTransform().Position());
            other->GetTransform().SetRotation(perseverance->GetTransform().Rotation());
        }
        SetVehicleActive(other, false);
    }
    _currentMode = Mode::AR;
    onARModeEnabled.Raise();
    // No vehicle has been made current by the code above, so SwitchTo has nothing to hand over
    // from and Perseverance stays where the scene put it.
    EnablePerseverence();
}

RoverController* ARMarsRoversOverviewLevelController::Perseverance() const noexcept {
    return dynamic_cast<RoverController*>(_perseverenceController.Get());
}

// A vehicle that isn't a RoverController is reported as INGENUITY, so adding another kind of
// machine would need a case of its own here.
RoverType ARMarsRoversOverviewLevelController::CurrentRoverType() const noexcept {
    const MachineController* vehicle = _currentRoverController.Get();
    if (!vehicle) return RoverType::NONE;
    if (const auto* rover = dynamic_cast<const RoverController*>(vehicle)) return rover->Type();
    return RoverType::INGENUITY;
}

void ARMarsRoversOverviewLevelController::SwitchTo(MachineController* vehicle, ShadowSize shadow) {
    if (!vehicle) {
        Rv::Debug::LogWarning("[RoversOverview] no such vehicle in the scene");
        return;
    }
    if (MachineController* current = _currentRoverController.Get()) {
        // Choosing the current vehicle again ends here, with no event, no new placement and no
        // change to the shadow or info message.
        if (current == vehicle) return;
        // Done while Perseverance is still active. It also stops the mast from following the
        // player, so neither the arm animation nor the following carries over to its next turn.
        if (vehicle != _perseverenceController.Get() && current == _perseverenceController.Get()) SetPerseveranceAnimation("Idle");
        SetVehicleActive(current, false);
        // The new vehicle is placed while it is still inactive, so it doesn't show up at its old
        // position first.
        PlaceAt(*vehicle, current->GetTransform());
    }
    SetVehicleActive(vehicle, true);
    // Set before the event below, because CurrentRoverType reads it both for the event's value and
    // for any listener that asks.
    _currentRoverController = vehicle;
    if (auto* helicopter = dynamic_cast<HelicopterController*>(vehicle))
        if (HelicopterMovement* movement = helicopter->Movement()) {
            movement->StopRotorImmediately();
            // The height slider comes back at the bottom; so does the height it asks for.
            movement->SetTargetNormalizedHeight(0.0f);
        }
    Rv::Debug::Log(Rv::Str("[RoversOverview] Vehicle ", EnumName(CurrentRoverType())));
    OnActiveRoverChange.Raise(CurrentRoverType());
    ActiveRoverChange(shadow.size, shadow.falloff);
}

void ARMarsRoversOverviewLevelController::EnablePerseverence() { SwitchTo(_perseverenceController.Get(), {10.0f, 0.4f}); }

void ARMarsRoversOverviewLevelController::EnableOpportunity() { SwitchTo(_opportunityController.Get(), {6.0f, 0.6f}); }

void ARMarsRoversOverviewLevelController::EnableSojourner() { SwitchTo(_sojournerController.Get(), {2.0f, 1.5f}); }

void ARMarsRoversOverviewLevelController::EnableIngenuity() { SwitchTo(_ingenuityController.Get(), {2.0f, 1.5f}); }

// Only Perseverance leads to Opportunity; from Opportunity, Sojourner, Ingenuity or no vehicle the
// switch goes to Perseverance.
void ARMarsRoversOverviewLevelController::SwitchRover() {
    if (CurrentRoverType() == RoverType::PERSEVERANCE)
        EnableOpportunity();
    else
        EnablePerseverence();
}

void ARMarsRoversOverviewLevelController::ActiveRoverChange(float shadowSize, float shadowFalloff) {
    // The message on show may concern the vehicle just left, so it is cleared first, even in a
    // scene without a shadow projector.
    SetInfoMessage({});
    TenvarVR::FakeShadowProjector::FakeShadowProjector* shadow = _shadow.Get();
    if (!shadow) return;
    MachineController* vehicle = _currentRoverController.Get();
    shadow->SetFollowedTransform(vehicle ? &vehicle->GetTransform() : nullptr);
    shadow->SetScale(shadowSize, shadowFalloff);
}

// Works on Perseverance whether or not it is the current vehicle. Following is switched off before
// the animation starts, so every caller that wants the mast to follow must enable it after this
// call.
void ARMarsRoversOverviewLevelController::SetPerseveranceAnimation(const std::string& animationName) {
    RoverController* perseverance = Perseverance();
    if (!perseverance) return;
    if (RoverCameraDevice* mast = MastOf(perseverance)) mast->DisableFollowPlayerCamera();
    if (RoverAnimator* animator = perseverance->Animator()) (void)animator->PlayAnimation(animationName, nullptr);
}

// Turning the camera on or off leaves the running animation alone; only the mast's following and
// the info message change. The analytics event goes out at the first enabling only.
void ARMarsRoversOverviewLevelController::SwitchPerseveranceCameraEnabled(bool enabled) {
    RoverCameraDevice* mast = MastOf(Perseverance());
    if (enabled) {
        LogOnce(_clickCameraEventSent, AnalyticsEvent::drive_camera_enabled);
        if (mast) mast->EnableFollowPlayerCamera();
        SetInfoMessage(RoversText("DRIVE_THE_ROVERS_PERSEVERANCE_CAMERA_INFO"));
    } else {
        if (mast) mast->DisableFollowPlayerCamera();
        SetInfoMessage({});
    }
}

void ARMarsRoversOverviewLevelController::SwitchPerseveranceSampleCollectionEnabled(bool enabled) {
    if (enabled) {
        LogOnce(_clickSampleCollectionEventSent, AnalyticsEvent::drive_arm_enabled);
        // Goes through SetPerseveranceAnimation, so starting the arm also ends the mast's
        // following. Switching the arm off returns to Idle but doesn't bring the following back.
        SetPerseveranceAnimation("SampleCollection");
        SetInfoMessage(RoversText("DRIVE_THE_ROVERS_PERSEVERANCE_ARM_INFO"));
    } else {
        SetPerseveranceAnimation("Idle");
        SetInfoMessage({});
    }
}

void ARMarsRoversOverviewLevelController::EnablePerseveranceCameraFollowPlayer() {
    // Idle must come first: the call switches following off, and in the reverse order it would
    // undo the next line. Unlike SwitchPerseveranceCameraEnabled, this sends no analytics and
    // shows no message.
    SetPerseveranceAnimation("Idle");
    if (RoverCameraDevice* mast = MastOf(Perseverance())) mast->EnableFollowPlayerCamera();
}

void ARMarsRoversOverviewLevelController::SwitchToARMode() {
    // The mode is stored before the event, so listeners that read it see AR. The event is raised
    // even if the mode was AR already, and the current vehicle isn't touched.
    _currentMode = Mode::AR;
    onARModeEnabled.Raise();
}

// The text is passed on but not kept, so a listener that subscribes later doesn't get the present
// message. Callers clear the message by sending an empty string.
void ARMarsRoversOverviewLevelController::SetInfoMessage(const std::string& info) { onInfoMessageChange.Raise(info); }

}  // namespace Tenvar
