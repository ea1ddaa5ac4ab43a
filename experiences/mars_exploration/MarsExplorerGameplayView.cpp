/*
 * Connects the exploration level to its on-screen panels. Initialize subscribes to the level
 * controller's events, and from then on the handlers show, hide or fill the control panels, info
 * message, countdown bars, direction marker and dialogs. An info dialog pauses the level until the
 * last queued one is closed. The end of a game arrives in two steps: the immediate event clears
 * the screen, and the delayed one opens the result dialog, whose buttons call back into the level.
 */
#include "experiences/mars_exploration/MarsExplorerGameplayView.h"

#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/RectTransform.h"
#include "experiences/mars_exploration/ClickInteractionPanel.h"
#include "experiences/mars_exploration/DirectionMarker.h"
#include "experiences/mars_exploration/MarsExplorerDialogs.h"
#include "experiences/mars_exploration/VehicleControls.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/controllers/CommonUI.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIProgressBar.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

namespace {

// Falls back to the enum's name when there is no localization service, so a label still has text.
std::string Label(LocalizationLabelType type) {
    const auto* localization = Engine::AppManager::Localization();
    return localization ? localization->Get(type) : std::string(EnumName(type));
}

}  // namespace

// The reason is read only when failed is true; a success takes its text from SUCCESS_INFO whatever
// reason is passed. The result is a coloured H1 heading, red for failure and green for success,
// then a blank line and the body text.
std::string MarsExplorerGameplayView::ResultMessage(bool failed, MarsExploreFailType reason) {
    std::string message = failed ? "<style=\"H1\"><color=#D53A3C>" + Label(LocalizationLabelType::FAILED)
                                 : "<style=\"H1\"><color=#4DDF83>" + Label(LocalizationLabelType::SUCCEDED);
    message += "</color></style><style=\"Body\">\r\n\r\n";
    message += failed ? MarsExplorerMessage(EnumName(reason)) : MarsExplorerMessage(EnumName(MarsExplorerDialogType::SUCCESS_INFO));
    message += "</style>";
    return message;
}

void MarsExplorerGameplayView::Initialize() {
    GameplayView::Initialize();
    _marsExplorerLevelController = ARMarsExplorerLevelController::Current();
    ARMarsExplorerLevelController* level = Level();
    if (!level) {
        Rv::Debug::LogWarning("[MarsExplorerGameplayView] no exploration level controller");
        return;
    }
    _connections[0] = level->OnGameFailed.Subscribe([this] { OnResult(); }, *this);
    _connections[1] = level->OnGameSuccess.Subscribe([this] { OnResult(); }, *this);
    _connections[2] = level->OnGameFailedDelayed.Subscribe([this] { ShowResultDialog(true); }, *this);
    _connections[3] = level->OnGameSuccessDelayed.Subscribe([this] { ShowResultDialog(false); }, *this);
    _connections[4] = level->OnControlTypeChange.Subscribe([this](ControlType t) { OnControlTypeChange(t); }, *this);
    _connections[5] = level->OnSpotCountdownUpdate.Subscribe([this](float p, float t) { OnSpotCountdownUpdate(p, t); }, *this);
    _connections[6] = level->OnInfoMessageAppear.Subscribe([this](const std::string& m) { OnInfoMessageAppear(m); }, *this);
    // The dialogs component is optional: without it slot 7 is left unset and the other
    // subscriptions still work.
    if (MarsExplorerDialogs* dialogs = level->Dialogs())
        _connections[7] = dialogs->OnInfoDialogAppear.Subscribe(
            [this](const std::string& title, const std::string& message, std::function<void()> close) {
                ShowInfoDialog(title, message, std::move(close));
            },
            *this);
    _connections[8] = level->OnRoverHealthChange.Subscribe(
        [this](float v) {
            if (RoverControlPanel* p = _roverControlPanel.Get()) p->UpdateHealth(v);
        },
        *this);
    _connections[9] = level->OnClickInteractionBegin.Subscribe(
        [this](ClickExplorerInteraction* task) {
            if (ClickInteractionPanel* p = _clickInteractionPanel.Get()) p->Show(task, nullptr, false);
        },
        *this);
    _connections[10] = level->OnLocationMarkerAppear.Subscribe([this](Rv::Transform* t) { OnLocationMarkerAppear(t); }, *this);
    if (UIButton* launch = _launchButton.Get()) launch->Hide(nullptr, true);
    // The casts give the braced list one element type, which the range-for needs to deduce it; the
    // panels are held as different derived types.
    for (UIAnimatedElement* e : {_infoMessageAnchor.Get(), _progressBarsAnchor.Get(),
                                 static_cast<UIAnimatedElement*>(_warningPanel.Get()),
                                 static_cast<UIAnimatedElement*>(_directionMarker.Get())})
        if (e) e->Hide(nullptr, true);
    // Applied by hand once, so the panels match a control type that was set before this view
    // subscribed.
    OnControlTypeChange(level->CurrentControlType());
}

// The countdown bars are hidden too; they return with the next OnSpotCountdownUpdate that has a
// value strictly between 0 and 1.
void MarsExplorerGameplayView::HideInteractionPanels() {
    for (UIAnimatedElement* e : {static_cast<UIAnimatedElement*>(_roverControlPanel.Get()),
                                 static_cast<UIAnimatedElement*>(_helicopterControlPanel.Get()),
                                 static_cast<UIAnimatedElement*>(_clickInteractionPanel.Get()), _progressBarsAnchor.Get()})
        if (e) e->Hide(nullptr, true);
}

// Everything is hidden first, so at most one vehicle panel is left showing, and a type other than
// HELICOPTER or ROVER leaves both hidden.
void MarsExplorerGameplayView::OnControlTypeChange(ControlType t) {
    HideInteractionPanels();
    if (t == ControlType::HELICOPTER)
        if (HelicopterControlPanel* p = _helicopterControlPanel.Get()) p->Show(nullptr, false);
    if (t == ControlType::ROVER)
        if (RoverControlPanel* p = _roverControlPanel.Get()) p->Show(nullptr, false);
}

// An empty text is the request to take the message away.
void MarsExplorerGameplayView::OnInfoMessageAppear(const std::string& text) {
    UIAnimatedElement* anchor = _infoMessageAnchor.Get();
    if (!anchor) return;
    if (text.empty()) {
        anchor->Hide(nullptr, false);
        return;
    }
    anchor->Show(nullptr, false);
    UIText* label = _infoMessage.Get();
    if (label) label->SetText(text);
    Rv::Debug::Log("[MarsExplorerGameplayView] Info: " + text);
    // Drops a resize still pending from an earlier message, so that only the newest one sets the
    // background's height.
    BehaviourExtensions::KillRoutine(*this, _infoResizeRoutine);
    const Rv::Ref<UIText> labelRef = _infoMessage;
    const Rv::Ref<Rv::RectTransform> background = _infoMessageBackground;
    // The text is measured 0.01 s after it was set, not in this call. The label and background are
    // captured as refs and checked again because either may be gone by then. Only the height
    // changes: a text 200 high gives a background of 870.
    _infoResizeRoutine = BehaviourExtensions::Delay(*this, 0.01f, [labelRef, background] {
        UIText* l = labelRef.Get();
        Rv::RectTransform* bg = background.Get();
        if (!l || !bg) return;
        bg->SetSizeDelta({bg->SizeDelta().x, l->GetTextSizeDelta().y + 670.0f});
    });
}

void MarsExplorerGameplayView::OnSpotCountdownUpdate(float progress, float timer) {
    UIAnimatedElement* anchor = _progressBarsAnchor.Get();
    if (!anchor) return;
    // The ends of the range count as idle. Progress 1 with timer 0.3 keeps the bars up because the
    // timer is still running; progress 1 with timer 0 hides them.
    const bool wanted = (progress > 0.0f && progress < 1.0f) || (timer > 0.0f && timer < 1.0f);
    if (wanted && !anchor->IsVisible()) anchor->Show(nullptr, false);
    if (!wanted && anchor->IsVisible()) anchor->Hide(nullptr, false);
    // Visibility is read again because the two lines above may have just changed it.
    if (!anchor->IsVisible()) return;
    if (UIProgressBar* b = _countdownBar.Get()) b->SetProgress(progress);
    if (UIProgressBar* b = _timerBar.Get()) b->SetProgress(timer);
}

// A null target hides the marker.
void MarsExplorerGameplayView::OnLocationMarkerAppear(Rv::Transform* target) {
    DirectionMarker* marker = _directionMarker.Get();
    if (!marker) return;
    if (target)
        marker->Show(target, nullptr, false);
    else
        marker->Hide(nullptr, false);
}

void MarsExplorerGameplayView::ShowInfoDialog(const std::string& title, const std::string& message,
                                              std::function<void()> closeCallback) {
    ExplorerWarningPanel* panel = _warningPanel.Get();
    ARMarsExplorerLevelController* level = Level();
    // With nothing to show the dialog on, the callback runs at once, so whatever the caller put
    // behind the dialog still happens.
    if (!panel || !level) {
        if (closeCallback) closeCallback();
        return;
    }
    const std::string text = "<style=\"H4\">" + title + "</style>\n<style=\"P2\">" + message + "</style>";
    const Rv::Ref<ARMarsExplorerLevelController> levelRef = _marsExplorerLevelController;
    const Rv::Ref<ExplorerWarningPanel> panelRef = _warningPanel;
    panel->Show(text,
                [levelRef, panelRef, close = std::move(closeCallback)] {
                    // A dialog waiting behind this one keeps the level paused.
                    const ExplorerWarningPanel* p = panelRef.Get();
                    // With A open and B queued, closing A sees a count of 1 and stays paused;
                    // closing B sees 0 and unpauses. Unpause comes before close, so if close opens
                    // another dialog, that dialog's Pause is the later call and holds.
                    if (ARMarsExplorerLevelController* l = levelRef.Get(); l && !(p && p->QueuedCount() > 0)) l->Unpause();
                    if (close) close();
                },
                nullptr, false);
    Rv::Debug::Log("[MarsExplorerGameplayView] Dialog: " + message);
    // Runs for queued dialogs as well, so several Pause calls may be answered by a single Unpause.
    level->Pause();
}

void MarsExplorerGameplayView::OnResult() {
    if (UIButton* launch = _launchButton.Get()) launch->Hide(nullptr, true);
    if (UIAnimatedElement* anchor = _infoMessageAnchor.Get()) anchor->Hide(nullptr, true);
    if (DirectionMarker* marker = _directionMarker.Get()) marker->Hide(nullptr, true);
    HideInteractionPanels();
}

void MarsExplorerGameplayView::ShowResultDialog(bool failed) {
    ARMarsExplorerLevelController* level = Level();
    // Without a level the reason is NONE, which matters only for a failure text.
    const std::string message = ResultMessage(failed, level ? level->FailReason() : MarsExploreFailType::NONE);
    Rv::Debug::Log(Rv::Str("[MarsExplorerGameplayView] ", failed ? "Failure" : "Success", " dialog"));
    CommonUI* ui = CommonUI::Instance();
    if (!ui) return;
    const Rv::Ref<ARMarsExplorerLevelController> levelRef = _marsExplorerLevelController;
    // The buttons capture a ref to the level and not this view, and test it when pressed, since
    // the level may be gone while the dialog is open. The first restarts the game, the second
    // closes the level to the main menu.
    ui->ShowCommonDialog(DialogContext(
        message,
        [levelRef] {
            if (levelRef) levelRef->OnGameplayReset();
        },
        [levelRef] {
            if (levelRef) levelRef->CloseLevel(SceneID::MainMenu);
        },
        Label(LocalizationLabelType::REPLAY), Label(LocalizationLabelType::FINISH), true, 1.0f));
}

// An open dialog takes the key first and treats it as Continue, so one press never both closes a
// dialog and leaves the level. Otherwise it acts as the back button, except while recording or
// sharing, when it is ignored.
void MarsExplorerGameplayView::Input_OnEscapePressed() {
    ExplorerWarningPanel* panel = _warningPanel.Get();
    if (panel && panel->IsVisible()) {
        panel->Continue();
        return;
    }
    ARMarsExplorerLevelController* level = Level();
    if (!level || level->IsRecordingOrSharing()) return;
    level->OnBackButtonPressed();
}

}  // namespace Tenvar
