/*
 * Shows the player what the landing currently asks for and passes launch presses back. Initialize
 * subscribes to the level's events, and from then on these decide what is visible. A completed
 * phase opens a tip and a panel, or just the launch button for late phases, and a finished
 * interaction hides them again. The delayed success and failure events open the result dialog,
 * whose buttons reset or close the level. The choice list starts a landing and returns after a
 * reset.
 */
#include "experiences/mars_landing/MarsLandingGameplayView.h"

#include "core/level/LevelController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "experiences/mars_landing/ARMarsLandingLevelController.h"
#include "experiences/mars_landing/AnimationPhasesController.h"
#include "experiences/mars_landing/EngineSetupInteractionListener.h"
#include "experiences/mars_landing/InteractionPanels.h"
#include "experiences/mars_landing/TapAndHoldInteractionListener.h"
#include "services/localization/Localized.h"
#include "ui/controllers/CommonUI.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {
namespace {


}  // namespace

// PERSEVERANCE with phase 3 gives "LANDING_TIP_PERSEVERANCE_3". Failure keys have the same shape,
// while success keys carry no phase.
std::string MarsLandingGameplayView::TipKey(std::string_view rover, int phase) {
    return Rv::Str("LANDING_TIP_", rover, "_", phase);
}
std::string MarsLandingGameplayView::SuccessKey(std::string_view rover) { return Rv::Str("LANDING_SUCCESS_", rover); }
std::string MarsLandingGameplayView::FailedKey(std::string_view rover, int phase) {
    return Rv::Str("LANDING_FAILED_", rover, "_", phase);
}

void MarsLandingGameplayView::Initialize() {
    GameplayView::Initialize();
    // The cast gives null in any other kind of level; the view then stays usable but is driven by
    // no level events.
    _marsLandingLevelController =
        Rv::Ref<ARMarsLandingLevelController>(dynamic_cast<ARMarsLandingLevelController*>(LevelController::Instance()));
    if (ARMarsLandingLevelController* level = _marsLandingLevelController.Get()) {
        // Each subscription has its own slot: 0 to 7 for the level, 8 and 9 for the launch button.
        // They fill the array of ten, so another one needs a larger array; reusing a slot would
        // replace the connection held there.
        _connections[0] = level->onPhaseCompleted.Subscribe([this](InteractionListener* l) { OnPhaseCompleted(l); }, *this);
        _connections[1] = level->onInteractionCompleted.Subscribe([this](InteractionListener*) { HideAll(); }, *this);
        _connections[2] = level->onInteractionFailed.Subscribe([this](InteractionListener*) { HideAll(); }, *this);
        // The immediate end events only clear the screen; the dialog waits for their delayed
        // counterparts below.
        _connections[3] = level->OnGameFailed.Subscribe([this] { HideAll(); }, *this);
        _connections[4] = level->OnGameSuccess.Subscribe([this] { HideAll(); }, *this);
        _connections[5] = level->OnGameFailedDelayed.Subscribe([this] { ShowResult(true); }, *this);
        _connections[6] = level->OnGameSuccessDelayed.Subscribe([this] { ShowResult(false); }, *this);
        _connections[7] = level->OnGameReset.Subscribe(
            [this] {
                HidePanels();
                if (UIButton* b = _launchButton.Get()) b->Hide();
                ShowModelsListPanel();
            },
            *this);
    } else {
        Rv::Debug::LogWarning("[MarsLandingGameplayView] no landing level controller");
    }
    // The launch button drives whatever the late phase's listener takes as a press.
    if (UIButton* launch = _launchButton.Get()) {
        _connections[8] = launch->onButtonDown.Subscribe([this] { OnLaunchDown(); }, *this);
        _connections[9] = launch->onButtonUp.Subscribe([this] { OnLaunchUp(); }, *this);
    }
    // The choice list is not covered by this call; Show decides whether it opens.
    HideAll();
}

void MarsLandingGameplayView::Show(Action completeCallback, bool skipAnimation) {
    GameplayView::Show(std::move(completeCallback), skipAnimation);
    const ARMarsLandingLevelController* level = Level();
    // The choice is offered only while no landing is selected, so showing the view again in
    // mid-landing does not bring it up.
    if (level && !level->CurrentAnimationPhases()) ShowModelsListPanel();
}

void MarsLandingGameplayView::ShowModelsListPanel() {
    SpotsListPanel* list = _modelsListPanel.Get();
    if (!list) return;
    // The callback captures this reference instead of the view and tests it when an item is
    // picked, as the level may be gone by then.
    const Rv::Ref<ARMarsLandingLevelController> level = _marsLandingLevelController;
    // The order of the titles is the contract with the callback: item 0 starts Perseverance and
    // item 1 Opportunity. Reordering one side alone would start the wrong landing.
    list->Show({Localized(LocalizationLabelType::PERSEVERANCE_AND_CURIOSITY), Localized(LocalizationLabelType::OPPORTUNITY_AND_SPIRIT)},
               [level](int item) {
                   ARMarsLandingLevelController* l = level.Get();
                   if (!l) return;
                   if (item == 0) l->StartPerseveranceAnimation();
                   if (item == 1) l->StartOpportunityAnimation();
               },
               -1, nullptr, false);
}

InteractionPanel* MarsLandingGameplayView::PanelFor(InteractionListener& listener) const {
    switch (listener.Config()._interactionType) {
        case InteractionType::NONE: return nullptr;
        case InteractionType::HORIZON_SETUP: return _horizonSetupInteractionPanel.Get();
        case InteractionType::FOCUS_ON_TRANSFORM: return _focusOnTransformInteractionPanel.Get();
        case InteractionType::TAP: return _tapInteractionPanel.Get();
        case InteractionType::TAP_AND_HOLD: return _tapAndHoldInteractionPanel.Get();
        case InteractionType::ENGINE_SETUP: return _engineSetupInteractionPanel.Get();
        case InteractionType::POWER_UP: return _powerUpInteractionPanel.Get();
        // The four swipe directions share one panel. A newly added interaction type would also end
        // up here until it gets its own case.
        default: return _swipeInteractionPanel.Get();
    }
}

void MarsLandingGameplayView::OnPhaseCompleted(InteractionListener* listener) {
    if (!listener) return;
    const AnimationPhaseConfig& config = listener->Config();
    // Id 5 still gets a tip and a panel; from 6 on the listener is remembered and the launch
    // button takes over.
    if (config._id > kLastPanelPhase) {
        _launchListener = Rv::Ref<InteractionListener>(listener);
        if (UIButton* b = _launchButton.Get()) b->Show();
        return;
    }
    const AnimationPhasesController* phases = Level() ? Level()->CurrentAnimationPhases() : nullptr;
    const AnimationPhaseReferences* refs = config._references.Get();
    // TipInfo only decides whether a tip appears. The words shown come from the localization key
    // built from rover and phase, so editing TipInfo does not change them.
    if (UIText* tip = _interactionTaskInfo.Get(); tip && refs && !refs->TipInfo().empty() && phases) {
        const std::string key = TipKey(EnumName(phases->GetRoverType()), phases->CurrentPhaseID());
        tip->SetText(Localized(key, true));
        tip->Show();
        Rv::Debug::Log(Rv::Str("[MarsLandingGameplayView] Tip ", key));
    }
    // Null for interaction type NONE and for a panel that was not assigned; the phase then shows
    // at most its tip.
    if (InteractionPanel* panel = PanelFor(*listener)) {
        panel->Show(listener, nullptr, false);
        Rv::Debug::Log(Rv::Str("[MarsLandingGameplayView] Panel ", panel->GetGameObject().Name()));
    }
}

void MarsLandingGameplayView::OnLaunchDown() {
    InteractionListener* l = _launchListener.Get();
    // The button serves two unrelated listener types. At most one cast normally matches, and with
    // no listener, or one of another type, the press is ignored.
    if (auto* hold = dynamic_cast<TapAndHoldInteractionListener*>(l)) hold->OnInteraction();
    if (auto* engine = dynamic_cast<EngineSetupInteractionListener*>(l)) engine->OnInteraction();
}

void MarsLandingGameplayView::OnLaunchUp() {
    InteractionListener* l = _launchListener.Get();
    // Mirrors OnLaunchDown: a listener type added there needs its release here, or it would stay
    // pressed.
    if (auto* hold = dynamic_cast<TapAndHoldInteractionListener*>(l)) hold->OnInteractionCancelled();
    if (auto* engine = dynamic_cast<EngineSetupInteractionListener*>(l)) engine->OnInteractionCancelled();
}

// Leaves the launch button and the choice list alone; HideAll adds the button.
void MarsLandingGameplayView::HidePanels() {
    if (UIText* tip = _interactionTaskInfo.Get()) tip->Hide();
    // The explicit element type converts the seven different panel pointers to their common base,
    // so one loop can hide them.
    for (InteractionPanel* panel : std::initializer_list<InteractionPanel*>{
             _swipeInteractionPanel.Get(), _horizonSetupInteractionPanel.Get(), _focusOnTransformInteractionPanel.Get(),
             _tapInteractionPanel.Get(), _tapAndHoldInteractionPanel.Get(), _engineSetupInteractionPanel.Get(),
             _powerUpInteractionPanel.Get()})
        if (panel) panel->Hide(nullptr, true);
}

void MarsLandingGameplayView::HideAll() {
    // Forgetting the listener cuts off a late press or release of the launch button from a phase
    // that is already over.
    _launchListener = nullptr;
    if (UIButton* b = _launchButton.Get()) b->Hide();
    HidePanels();
}

void MarsLandingGameplayView::ShowResult(bool failed) {
    // Rover and phase are read when the dialog opens, so the landing must still be the current one
    // by then. Without it a failure falls back to the key "LANDING_FAILED_NONE_0".
    const AnimationPhasesController* phases = Level() ? Level()->CurrentAnimationPhases() : nullptr;
    const std::string_view rover = phases ? EnumName(phases->GetRoverType()) : std::string_view("NONE");
    const std::string body = failed ? Localized(FailedKey(rover, phases ? phases->CurrentPhaseID() : 0), true)
                                    : Localized(SuccessKey(rover), true);
    // The colour tag opens inside the branch but is closed in the shared text after it, so both
    // branches must open exactly one. The result is a small heading, a large red or green verdict
    // and the body text.
    const std::string message = "<style=\"H4\">" + Localized(LocalizationLabelType::LANDING) + "</style>\n<style=\"H1\">" +
                                (failed ? "<color=#D53A3C>" + Localized(LocalizationLabelType::FAILED)
                                        : "<color=#4DDF83>" + Localized(LocalizationLabelType::SUCCEDED)) +
                                "</color></style><style=\"Body\">\r\n\r\n" + body + "</style>";
    Rv::Debug::Log(Rv::Str("[MarsLandingGameplayView] ", failed ? "Failure" : "Success", " dialog: ", body));
    CommonUI* ui = CommonUI::Instance();
    if (!ui) return;
    // The dialog's callbacks hold the level and not this view, so they do not depend on the view
    // still existing when a button is pressed.
    const Rv::Ref<ARMarsLandingLevelController> level = _marsLandingLevelController;
    ui->ShowCommonDialog(DialogContext(
        message,
        [level] {
            if (level) level->OnGameplayReset();
        },
        [level] {
            if (level) level->CloseLevel(SceneID::MainMenu);
        },
        Localized(LocalizationLabelType::REPLAY), Localized(LocalizationLabelType::FINISH), true, 1.0f));
}

void MarsLandingGameplayView::Input_OnEscapePressed() {
    ARMarsLandingLevelController* level = Level();
    // Back is swallowed while a recording or share is in progress, so it cannot leave the level in
    // the middle of it.
    if (!level || level->IsRecordingOrSharing()) return;
    level->OnBackButtonPressed();
}

}  // namespace Tenvar
