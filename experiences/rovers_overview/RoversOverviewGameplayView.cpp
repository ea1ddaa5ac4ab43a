/*
 * Shows the controls that suit the AR level's active vehicle, along with its info messages and the
 * help hands. Choosing from the vehicle list calls the level, and the controls change when the
 * level's event arrives, not in the list's handler. Two flags remember which help has been used,
 * and the slider's decides which hand is shown. Initialize subscribes first and then applies the
 * vehicle that is already active.
 */
#include "experiences/rovers_overview/RoversOverviewGameplayView.h"

#include "core/analytics/AnalyticsEvent.h"
#include "core/app/AppManager.h"
#include "core/scenes/SceneID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "experiences/mars_exploration/VehicleControls.h"
#include "experiences/rovers_overview/ARMarsRoversOverviewLevelController.h"
#include "experiences/rovers_overview/RoversOverviewTypes.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/UINavigationBar.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {

namespace {

// Accepts null, and leaves an element that is already hidden alone so that its hide isn't started
// again.
void HideIfVisible(UIAnimatedElement* element) {
    if (element && element->IsVisible()) element->Hide(nullptr, false);
}

}  // namespace

void RoversOverviewGameplayView::Initialize() {
    GameplayView::Initialize();
    _levelController = ARMarsRoversOverviewLevelController::Current();
    ARMarsRoversOverviewLevelController* level = _levelController.Get();
    if (!level) Rv::Debug::LogWarning("[RoversOverview] no AR rovers level");
    if (level) {
        _roverConnection = level->OnActiveRoverChange.Subscribe([this](RoverType t) { OnActiveRoverChange(t); }, *this);
        _modeConnection = level->onARModeEnabled.Subscribe([] {}, *this);
        _infoConnection = level->onInfoMessageChange.Subscribe([this](const std::string& s) { OnInfoMessageChange(s); }, *this);
    }
    if (UINavigationBar* bar = _perseveranceAnimationsBar.Get()) bar->DeselectAll();
    // The slider and both hands start hidden; the joystick's hand is then brought up, and a
    // vehicle change below may replace it with the slider's.
    SetHeightSliderVisible(false);
    if (HelpHandUIElement* hand = _helpHand.Get()) hand->Hide(nullptr, true);
    if (HelpHandUIElement* hand = _helpHandSlider.Get()) hand->Hide(nullptr, true);
    if (UIText* info = _infoMessage.Get()) info->Hide();
    ShowJoystickHelp();
    // The level chose its first vehicle before this view woke: take it as it is.
    if (level && level->CurrentRoverType() != RoverType::NONE) OnActiveRoverChange(level->CurrentRoverType());
}

void RoversOverviewGameplayView::ShowJoystickHelp() {
    HelpHandUIElement* hand = _helpHand.Get();
    if (!hand) return;
    // Used at the start and again after the slider's first move, when the stick's help takes over
    // from the slider's.
    hand->Show(nullptr, false);
    hand->SetTargetPositionOffset(kJoystickHandOffset);
}

void RoversOverviewGameplayView::SetHeightSliderVisible(bool visible) {
    if (Rv::Slider* slider = _heightControll.Get()) slider->GetGameObject().SetActive(visible);
}

void RoversOverviewGameplayView::OnInfoMessageChange(const std::string& info) {
    UIText* text = _infoMessage.Get();
    if (!text) return;
    // An empty message is the signal to clear the line, so it hides the text rather than showing a
    // blank one.
    if (info.empty()) {
        text->Hide();
        return;
    }
    text->SetText(info);
    text->Show();
}

// Perseverance gets the animation bar, Ingenuity the height slider, and the other types neither.
// The joystick is shown for all of them.
void RoversOverviewGameplayView::OnActiveRoverChange(RoverType type) {
    UINavigationBar* animations = _perseveranceAnimationsBar.Get();
    if (JoystickUIElement* joystick = _joystick.Get()) joystick->Show();
    if (type == RoverType::PERSEVERANCE) {
        SetHeightSliderVisible(false);
        if (animations) {
            // Cleared before the bar appears, so a toggle left on from an earlier drive doesn't
            // show as selected.
            animations->DeselectAll();
            animations->Show(nullptr, false);
        }
        return;
    }
    if (animations) animations->Hide(nullptr, false);
    if (type != RoverType::INGENUITY) {
        SetHeightSliderVisible(false);
        return;
    }
    SetHeightSliderVisible(true);
    // The start value is no user's move: it neither flies nor counts as the slider's help.
    if (Rv::Slider* slider = _heightControll.Get()) slider->SetValueWithoutNotify(0.0f);
    // Until the slider has been used, its hand takes the place of the joystick's, so the two don't
    // show together.
    if (!_sliderHelphandComplete) {
        if (HelpHandUIElement* hand = _helpHandSlider.Get()) {
            hand->Show(nullptr, false);
            hand->SetTargetPositionOffset(kSliderHandOffset);
        }
        HideIfVisible(_helpHand.Get());
    }
}

// The position itself doesn't matter here: a single report counts as having used the stick.
void RoversOverviewGameplayView::OnJoystickPositionChange(glm::vec2) {
    HideIfVisible(_helpHand.Get());
    _joystickHelphandComplete = true;
}

void RoversOverviewGameplayView::OnSliderValueChange(float) {
    HideIfVisible(_helpHandSlider.Get());
    // The flag is tested before it is set, so the joystick's hand returns on the first move alone.
    // Set earlier, it would keep the hand from returning.
    if (!_sliderHelphandComplete) ShowJoystickHelp();
    _sliderHelphandComplete = true;
}

void RoversOverviewGameplayView::OnModelSelectClick() {
    SpotsListPanel* list = _modelsListPanel.Get();
    const ARMarsRoversOverviewLevelController* level = _levelController.Get();
    if (!list || !level) return;
    // The rows stand in the order of OnRoverSelected's ids. The highlighted row is the active
    // type's number less one, so type number 1 marks row 0. The helicopter's label is borrowed
    // from the title of Perseverance's hotspot 12.
    list->Show({RoversText("PERSEVERANCE_AND_CURIOSITY"), RoversText("OPPORTUNITY_AND_SPIRIT"), RoversText("SOJOURNER"),
                RoverHotspotTitle("PERSEVERANCE", 12)},
               [this](int id) { OnRoverSelected(id); }, static_cast<int>(level->CurrentRoverType()) - 1, nullptr, false);
    // Logged for the first opening in this view's life; the flag is set even when there is no
    // analytics log to write to.
    if (!_openListEventSent) {
        _openListEventSent = true;
        if (auto* analytics = Engine::AppManager::AnalyticsLog()) analytics->LogCurrentPageEvent(AnalyticsEvent::exp_navigation_list_opened);
    }
}

void RoversOverviewGameplayView::OnRoverSelected(int id) {
    ARMarsRoversOverviewLevelController* level = _levelController.Get();
    if (!level) return;
    switch (id) {
        case 0: level->EnablePerseverence(); break;
        case 1: level->EnableOpportunity(); break;
        case 2: level->EnableSojourner(); break;
        case 3: level->EnableIngenuity(); break;
        default: break;
    }
}

void RoversOverviewGameplayView::Input_OnEscapePressed() {
    // Closing the open list uses up the press, so one press can't both close it and leave the
    // level.
    if (SpotsListPanel* list = _modelsListPanel.Get(); list && list->IsVisible()) {
        list->Hide(nullptr, false);
        return;
    }
    ARMarsRoversOverviewLevelController* level = _levelController.Get();
    // Leaving is held back while a recording or share is in progress; the press then does nothing.
    if (!level || level->IsRecordingOrSharing()) return;
    level->CloseLevel(SceneID::MainMenu);
}

}  // namespace Tenvar
