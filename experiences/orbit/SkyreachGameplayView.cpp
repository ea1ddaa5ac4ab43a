/*
 * Connects the controls to the level: button presses and the Space key become calls on
 * SkyreachLevelController, and the level's events become button states, a fuel bar and an outcome
 * dialog. Button handlers are bound in Initialize, while the level's events are subscribed in Show
 * and dropped in Hide. A burn goes from OnAccBtnDown to the level, and if it starts, FuelRoutine
 * redraws the bar frame by frame until StopFuelRoutine ends it. The dialog's Replay restarts the
 * level, whose restart event then comes back to reset the controls.
 */
#include "experiences/orbit/SkyreachGameplayView.h"

#include "core/app/AppManager.h"
#include "core/level/LevelController.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "experiences/orbit/CollisionInfo.h"
#include "experiences/orbit/SkyreachLevelController.h"
#include "services/audio/RedvaleAudioManager.h"
#include "services/localization/Localized.h"
#include "ui/controllers/CommonUI.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/widgets/UIButton.h"

namespace Tenvar {
namespace {


std::string FailedTitle() {
    return "<style=\"H4\">" + Localized(LocalizationLabelType::SKYREACH) +
           "</style>\n<style=\"H1\"><color=#D53A3C><line-height=200%>" +
           Localized(LocalizationLabelType::FAILED) + "</color></style></line-height>";
}

}  // namespace

// The count bounds both the random draw in FailureMessage and the keys FailureTextKey accepts, so
// raising it needs a localized text for the new number.
int SkyreachGameplayView::FailureTextCount(int cause) noexcept {
    switch (cause) {
        case CollisionInfo::MoonID:
            return 2;
        case CollisionInfo::OvershootID:
            return 3;
        default:
            return 0;
    }
}

std::string SkyreachGameplayView::FailureTextKey(int cause, int n) {
    // A cause without texts has a count of 0, so every n is refused here and the choice below has
    // just two causes to tell apart.
    if (n < 1 || n > FailureTextCount(cause)) return {};
    const char* prefix =
        cause == CollisionInfo::MoonID ? "SKYREACH_FAILED_MOON" : "SKYREACH_FAILED_OVERSHOOT";
    // The overshoot cause with n = 2 gives "SKYREACH_FAILED_OVERSHOOT2".
    return prefix + std::to_string(n);
}

std::string SkyreachGameplayView::SuccessMessage() {
    return "<style=\"H4\">" + Localized(LocalizationLabelType::SKYREACH) +
           "</style>\n<style=\"H1\"><color=#4DDF83>" + Localized(LocalizationLabelType::SUCCEDED) +
           "</color></style>";
}

std::string SkyreachGameplayView::FailureMessage(int cause) {
    const int count = FailureTextCount(cause);
    // Returning before the draw means a cause without texts takes no number from the seeded
    // random.
    if (count == 0) return FailedTitle();
    const int n = Rv::Random::Range(1, count + 1);
    return FailedTitle() + "<style=\"Body\">\r\n\r\n" + Localized(FailureTextKey(cause, n), true) + "</style>";
}

void SkyreachGameplayView::Initialize() {
    GameplayView::Initialize();
    FindLevel();
    // The controls' bindings: held to burn, clicked to separate.
    if (UIButton* acc = _accelBtn.Get()) {
        _accDownConnection = acc->onButtonDown.Subscribe([this] { OnAccBtnDown(); }, *this);
        _accUpConnection = acc->onButtonUp.Subscribe([this] { OnAccBtnUp(); }, *this);
    }
    if (UIButton* sep = _seperationBtn.Get())
        _separationClickConnection =
            sep->onButtonPressed.Subscribe([this] { OnStageSeparationBtn(); }, *this);
}

void SkyreachGameplayView::FindLevel() {
    // Called again from Show and Hide because the level may not exist at Initialize. A missing
    // level or one of another type leaves the reference empty, so the next call tries again.
    if (_skyreachLevelController) return;
    _skyreachLevelController =
        Rv::Ref<SkyreachLevelController>(dynamic_cast<SkyreachLevelController*>(LevelController::Instance()));
}

void SkyreachGameplayView::Show(Action completeCallback, bool skipAnimation) {
    GameplayView::Show(std::move(completeCallback), skipAnimation);
    FindLevel();
    // Both refreshes accept a missing level, so without one the view still shows an empty bar and
    // a disabled separation button.
    RefreshFuel();
    RefreshSeparationButton();
    SkyreachLevelController* level = Level();
    if (!level) {
        Rv::Debug::LogWarning("[SkyreachGameplayView] no Skyreach level controller");
        return;
    }
    _successConnection = level->onGameSuccess.Subscribe([this] { OnGameSuccess(); }, *this);
    _failedConnection = level->onGameFailed.Subscribe([this](int cause) { OnGameFailed(cause); }, *this);
    _restartConnection = level->onGameRestart.Subscribe([this] { OnGameRestart(); }, *this);
    _separationDoneConnection =
        level->onRocketSeparationDone.Subscribe([this] { OnRocketSeparationDone(); }, *this);
    // Shown before the placement, the bar read an uninitialised craft; the level launches the
    // craft before it raises this.
    _placedConnection = level->ARScenePlacingFinished.Subscribe([this] { RefreshFuel(); }, *this);
}

void SkyreachGameplayView::Hide(Action completeCallback, bool skipAnimation) {
    FindLevel();
    _successConnection.Disconnect();
    _failedConnection.Disconnect();
    _restartConnection.Disconnect();
    _separationDoneConnection.Disconnect();
    _placedConnection.Disconnect();
    // A hidden engine button never hears its release: a burn held through the hide ends here.
    if (IsFuelRoutineRunning())
        if (SkyreachLevelController* level = Level()) level->AccelerateBtnUp();
    _spaceBurn = false;
    // Must follow the check above, which takes a running fuel routine as the sign of a burn still
    // held.
    StopFuelRoutine();
    GameplayView::Hide(std::move(completeCallback), skipAnimation);
}

void SkyreachGameplayView::Update() {
    GameplayView::Update();
    // Polled each frame because the answer also depends on the craft's own state, such as its
    // death.
    RefreshSeparationButton();
    UpdateKeyboard();
}

void SkyreachGameplayView::UpdateKeyboard() {
    // On a desktop Space holds the engine as the on-screen button does, while the button could
    // be pressed: not while it is disabled, nor once the flight has its outcome.
    if (_spaceBurn && !Rv::Input::GetKey(Rv::KeyCode::Space)) {
        // The release is handled before the button checks below, so a burn still ends if the
        // engine button was disabled while Space was held.
        _spaceBurn = false;
        OnAccBtnUp();
        return;
    }
    if (_spaceBurn || !Rv::Input::GetKeyDown(Rv::KeyCode::Space)) return;
    const UIButton* engine = _accelBtn.Get();
    const SkyreachLevelController* level = Level();
    if (!engine || !engine->IsInteractable() || !engine->GetGameObject().ActiveInHierarchy() || !level ||
        level->HasOutcome())
        return;
    // Set whatever the level answers: its AccelerateBtnDown may hold the victory area even when no
    // burn starts, and only a release sent through OnAccBtnUp lets go of it.
    _spaceBurn = true;
    OnAccBtnDown();
}

void SkyreachGameplayView::RefreshFuel() {
    const SkyreachLevelController* level = Level();
    if (Rv::Image* bar = _fuelIndicator.Get())
        bar->SetFillAmount(level ? level->GetCurrentFuelLevel() : 0.0f);
}

void SkyreachGameplayView::RefreshSeparationButton() {
    const SkyreachLevelController* level = Level();
    if (UIButton* sep = _seperationBtn.Get()) sep->SetInteractable(level && level->CanSeparate());
}

void SkyreachGameplayView::OnAccBtnDown() {
    SkyreachLevelController* level = Level();
    // Only 1 means the engine burns. With 2 (no fuel) or -1 (craft dead) the bar has nothing to
    // follow.
    if (!level || level->AccelerateBtnDown() != 1) return;
    // The button and Space can both be pressed, so an earlier routine is stopped before its handle
    // is overwritten.
    StopFuelRoutine();
    _fuelIndicatorRoutine = StartRoutine(FuelRoutine(Rv::Ref<SkyreachGameplayView>(this)));
}

void SkyreachGameplayView::OnAccBtnUp() {
    // Sent even if no burn started, since the level still has to release its hold on the victory
    // area.
    if (SkyreachLevelController* level = Level()) level->AccelerateBtnUp();
    StopFuelRoutine();
    // The last frame of the burn may have used fuel after the routine's last refresh.
    RefreshFuel();
}

void SkyreachGameplayView::OnStageSeparationBtn() {
    SkyreachLevelController* level = Level();
    // A refused press changes nothing, so the controls stay as they are.
    if (!level || !level->StageSeparationBtn()) return;
    level->AccelerateBtnUp();
    StopFuelRoutine();
    RefreshFuel();
    // The engine stays locked until OnRocketSeparationDone or a restart. The separation button
    // stays hidden until the restart, as a flight separates once.
    if (UIButton* acc = _accelBtn.Get()) acc->SetInteractable(false);
    if (UIButton* sep = _seperationBtn.Get()) sep->Hide(nullptr, false);
}

// Static and given a Ref instead of `this`, because the view can be destroyed while the routine
// waits; the reference is tested again after each wait.
Rv::Routine SkyreachGameplayView::FuelRoutine(Rv::Ref<SkyreachGameplayView> self) {
    while (self) {
        co_await Rv::WaitForEndOfFrame{};
        if (!self) co_return;
        self->RefreshFuel();
    }
}

void SkyreachGameplayView::StopFuelRoutine() {
    StopRoutine(_fuelIndicatorRoutine);
}

void SkyreachGameplayView::OnRocketSeparationDone() {
    if (UIButton* acc = _accelBtn.Get()) acc->SetInteractable(true);
}

void SkyreachGameplayView::OnGameRestart() {
    StopFuelRoutine();
    // The level raises the restart after resetting the craft, so this reads the new flight's fuel.
    RefreshFuel();
    // A restart can cut into a separation, so the engine is unlocked here without waiting for the
    // separation's own event.
    if (UIButton* acc = _accelBtn.Get()) acc->SetInteractable(true);
    if (UIButton* sep = _seperationBtn.Get()) sep->Show(nullptr, false);
    RefreshSeparationButton();
}

void SkyreachGameplayView::OnGameSuccess() {
    Rv::Debug::Log("[SkyreachGameplayView] Success dialog");
    ShowOutcomeDialog(SuccessMessage());
}

void SkyreachGameplayView::OnGameFailed(int cause) {
    if (auto* audio = Engine::AppManager::Audio()) (void)audio->PlaySound2D("LanderEndGame", 1.0f);
    StopFuelRoutine();
    // Built once and kept, because a second call could draw another text and the log would no
    // longer match the dialog.
    const std::string message = FailureMessage(cause);
    Rv::Debug::Log(Rv::Str("[SkyreachGameplayView] Failure dialog, cause ", cause, ": ", message));
    ShowOutcomeDialog(message);
}

void SkyreachGameplayView::ShowOutcomeDialog(const std::string& message) {
    CommonUI* ui = CommonUI::Instance();
    if (!ui) {
        Rv::Debug::LogWarning("[SkyreachGameplayView] no common UI for the outcome dialog");
        return;
    }
    // The callbacks copy the level reference and do not capture the view, so they stay valid if
    // the view goes first and do nothing once the level is gone.
    const Rv::Ref<SkyreachLevelController> level = _skyreachLevelController;
    ui->ShowCommonDialog(DialogContext(
        message,
        [level] {
            if (level) level->RestartSkyreachGame();
        },
        [level] {
            if (level) level->CloseLevel(SceneID::MainMenu);
        },
        Localized(LocalizationLabelType::REPLAY), Localized(LocalizationLabelType::FINISH), true, 1.0f));
}

}  // namespace Tenvar
