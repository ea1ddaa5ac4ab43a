/*
 * Keeps one rover and one hotspot current and glides a camera rig to whatever is current. Choosing
 * a rover stores it, announces its type and then focuses spot 0; clearing the choice takes the
 * same path with no rover, and the focusing code then falls back on the default view spot. The
 * current spot is held as a pointer, and its number is worked out from that pointer when stepping
 * to the next or previous one.
 */
#include "experiences/rovers_overview/ARMarsRoversOverviewFlatLevelController.h"

#include "core/analytics/AnalyticsEvent.h"
#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverParts.h"
#include "experiences/rovers_overview/RenderTextureCamera.h"

namespace Tenvar {

// Gives null when no level is running or the running one is of another type, since the cast fails
// quietly.
ARMarsRoversOverviewFlatLevelController* ARMarsRoversOverviewFlatLevelController::Current() {
    return dynamic_cast<ARMarsRoversOverviewFlatLevelController*>(LevelController::Instance());
}

void ARMarsRoversOverviewFlatLevelController::Initialize() {
    ARLevelController::Initialize();
    Rv::Application::SetTargetFrameRate(30);
    // The rovers are only looked at here, so control is taken away and their bodies become
    // kinematic, which keeps gravity and collisions from moving them. A rover absent from the
    // scene is skipped.
    for (RoverController* rover : {_perseverenceController.Get(), _opportunityController.Get(), _sojournerController.Get()}) {
        if (!rover) continue;
        rover->SetControlEnabled(false);
        if (auto* body = rover->GetGameObject().GetComponent<Rv::Rigidbody>()) body->SetIsKinematic(true);
    }
    if (RenderTextureCamera* rig = _renderTextureCamera.Get()) rig->Enable();
    // Comes after the rig is enabled, because it already asks the rig to glide to the default
    // spot.
    EnableDefaultView();
}

RoverType ARMarsRoversOverviewFlatLevelController::CurrentRoverType() const noexcept {
    const RoverController* rover = _currentRoverController.Get();
    return rover ? rover->Type() : RoverType::NONE;
}

void ARMarsRoversOverviewFlatLevelController::PlayIdle(RoverController* rover) {
    if (!rover) return;
    if (RoverAnimator* a = rover->Animator()) (void)a->PlayAnimation("Idle", nullptr);
}

// Idle has to be played before the reference is cleared, as the rover can't be reached through it
// afterwards. With no rover left, ActiveRoverChange ends up at the default view spot.
void ARMarsRoversOverviewFlatLevelController::DisableAll() {
    PlayIdle(_currentRoverController.Get());
    _currentRoverController = nullptr;
    OnActiveRoverChange.Raise(RoverType::NONE);
    ActiveRoverChange();
}

void ARMarsRoversOverviewFlatLevelController::EnableDefaultView() {
    DisableAll();
    if (RenderTextureCamera* rig = _renderTextureCamera.Get()) rig->SetTouchRotationEnabled(false);
}

// A null rover leaves the present selection untouched. Choosing the rover that is already current
// isn't cut short: it goes to Idle, the events are raised again and the camera returns to spot 0.
void ARMarsRoversOverviewFlatLevelController::SelectRover(RoverController* rover) {
    if (!rover) {
        Rv::Debug::LogWarning("[RoversOverviewFlat] no such rover in the scene");
        return;
    }
    PlayIdle(_currentRoverController.Get());
    _currentRoverController = rover;
    Rv::Debug::Log(Rv::Str("[RoversOverviewFlat] Rover ", EnumName(rover->Type())));
    OnActiveRoverChange.Raise(rover->Type());
    ActiveRoverChange();
    if (RenderTextureCamera* rig = _renderTextureCamera.Get()) rig->SetTouchRotationEnabled(true);
}

void ARMarsRoversOverviewFlatLevelController::EnablePerseverence() { SelectRover(_perseverenceController.Get()); }

void ARMarsRoversOverviewFlatLevelController::EnableOpportunity() { SelectRover(_opportunityController.Get()); }

void ARMarsRoversOverviewFlatLevelController::EnableSojourner() { SelectRover(_sojournerController.Get()); }

// Toggles between two rovers only: Perseverance leads to Opportunity, while Sojourner, Opportunity
// or no rover at all leads to Perseverance.
void ARMarsRoversOverviewFlatLevelController::SwitchRover() {
    if (CurrentRoverType() == RoverType::PERSEVERANCE)
        EnableOpportunity();
    else
        EnablePerseverence();
}

void ARMarsRoversOverviewFlatLevelController::ActiveRoverChange() {
    FocusOnCurrentRoverSpot(0);
    // The default view also passes through here, so the rover check keeps it from counting as a
    // selection. The flag limits the event to one per controller.
    if (_currentRoverController && !_selectRoverEventSent) {
        _selectRoverEventSent = true;
        if (auto* analytics = Engine::AppManager::AnalyticsLog()) analytics->LogEvent(AnalyticsEvent::meet_rover_selected);
    }
}

void ARMarsRoversOverviewFlatLevelController::SetPerseveranceAnimation(const std::string& animationName) {
    if (RoverController* p = _perseverenceController.Get())
        if (RoverAnimator* a = p->Animator()) (void)a->PlayAnimation(animationName, nullptr);
}

void ARMarsRoversOverviewFlatLevelController::EnablePerseveranceCameraFollowPlayer() { SetPerseveranceAnimation("Idle"); }

// Null covers three cases alike: no rover chosen, a rover without spots, and spots of a type other
// than RoverSpots.
const RoverSpots* ARMarsRoversOverviewFlatLevelController::CurrentSpots() const noexcept {
    const RoverController* rover = _currentRoverController.Get();
    return rover ? dynamic_cast<const RoverSpots*>(rover->_spots.Get()) : nullptr;
}

// The old spot's part is hidden before the new spot is looked up. If the lookup gives null, no
// spot is current, the camera isn't moved and no event is raised.
void ARMarsRoversOverviewFlatLevelController::FocusOnCurrentRoverSpot(int id) {
    if (_currentRoverSpot) _currentRoverSpot->HidePart();
    _currentRoverSpot = nullptr;
    const RoverSpot* spot = nullptr;
    if (RoverController* rover = _currentRoverController.Get()) {
        const RoverSpots* spots = CurrentSpots();
        spot = spots ? spots->GetSpot(id) : nullptr;
        if (spot)
            if (RoverAnimator* a = rover->Animator()) (void)a->PlayAnimation(spot->animationName, nullptr);
    } else {
        // Without a rover the id doesn't choose anything, but it is still the number sent with the
        // event below.
        spot = &_defaultViewSpot;
    }
    if (!spot) return;
    if (RenderTextureCamera* rig = _renderTextureCamera.Get())
        if (const Rv::Transform* target = spot->targetTransform.Get()) {
            rig->MoveTo(target->Position(), kGlideDuration);
            // Only x of the target's local scale is read, so the target is taken to be scaled
            // evenly.
            rig->ScaleTo(target->LocalScale().x, kGlideDuration);
            rig->RotateTo(target->Rotation(), kGlideDuration);
        }
    // Stored before the event is raised, so a listener asking for the current spot gets the new
    // one. The pointer isn't owned and relies on the spot staying where it is in memory.
    _currentRoverSpot = spot;
    spot->ShowPart();
    OnActiveRoverHotspotChange.Raise(id);
}

int ARMarsRoversOverviewFlatLevelController::GetCurrentRoverSpotsLength() const noexcept {
    const RoverSpots* spots = CurrentSpots();
    return spots ? static_cast<int>(spots->Spots().size()) : 0;
}

// Finds the spot by address, not by content. The result 0 can mean the first spot, but also no
// rover, no spot or no match.
int ARMarsRoversOverviewFlatLevelController::GetCurrentSpotID() const noexcept {
    const RoverSpots* spots = CurrentSpots();
    if (!spots || !_currentRoverSpot) return 0;
    const std::vector<RoverSpot>& list = spots->Spots();
    for (size_t i = 0; i < list.size(); ++i)
        if (&list[i] == _currentRoverSpot) return static_cast<int>(i);
    return 0;
}

// With 4 spots, 2 gives 3 <= 3 and is true, while 3 gives 4 <= 3 and is false. The length is a
// signed int, so an empty list compares against -1 instead of wrapping round.
bool ARMarsRoversOverviewFlatLevelController::NextRoverSpotExist(int current) const noexcept {
    return _currentRoverController && _currentRoverSpot && current + 1 <= GetCurrentRoverSpotsLength() - 1;
}

bool ARMarsRoversOverviewFlatLevelController::PrevRoverSpotExist(int current) const noexcept {
    return _currentRoverController && _currentRoverSpot && current - 1 >= 0;
}

void ARMarsRoversOverviewFlatLevelController::FocusOnNextSpot() {
    if (!_currentRoverController || !_currentRoverSpot) {
        FocusOnCurrentRoverSpot(-1);
        return;
    }
    const int next = GetCurrentSpotID() + 1;
    // Stepping stops at the end without wrapping: with 3 spots and spot 2 current, next is 3,
    // which exceeds 2, so the view stays.
    if (next <= GetCurrentRoverSpotsLength() - 1) FocusOnCurrentRoverSpot(next);
}

void ARMarsRoversOverviewFlatLevelController::FocusOnPrevSpot() {
    if (!_currentRoverController || !_currentRoverSpot) {
        FocusOnCurrentRoverSpot(-1);
        return;
    }
    const int prev = GetCurrentSpotID() - 1;
    // At spot 0 prev becomes -1 and nothing happens.
    if (prev >= 0) FocusOnCurrentRoverSpot(prev);
}

void ARMarsRoversOverviewFlatLevelController::OnBackButtonClicked() {
    if (_currentRoverController)
        EnableDefaultView();
    else
        CloseLevel(SceneID::MainMenu);
}

}  // namespace Tenvar
