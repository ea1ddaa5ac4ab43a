/*
 * Connects the player's input to the lander level and the level's events back to the screen.
 * Buttons and keys both end in SetTrust and SetAngularTrust, which pass the value on to the level.
 * In return the level's events bring up the launch button, hide the controls at an outcome and
 * later open the matching dialog. Initialize must run first, as it finds the level and subscribes;
 * until then the calls to the level do nothing.
 */
#include "experiences/lander/LanderGameplayView.h"

#include <algorithm>
#include <string>

#include "core/app/AppManager.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "experiences/lander/LanderLevelController.h"
#include "services/localization/Localized.h"
#include "ui/controllers/CommonUI.h"
#include "ui/dialogs/DialogContext.h"

using Tenvar::LanderLevelController;
using Tenvar::LevelState;
using Tenvar::LocalizationLabelType;

namespace {

// Number of failure messages, whose keys are LANDING_FAILED followed by a number from 1. A further
// message needs both its key and a higher count here.
constexpr int kFailureTexts = 7;

// The callbacks hold a reference to the level and test it when a button is pressed, because the
// dialog may still be open after the level has gone. The first restarts the game, the second
// leaves for the main menu.
void ShowOutcomeDialog(const std::string& message, Rv::Ref<LanderLevelController> level) {
    CommonUI* ui = CommonUI::Instance();
    if (!ui) {
        Rv::Debug::LogWarning("LanderGameplayView: no common UI for the outcome dialog");
        return;
    }
    ui->ShowCommonDialog(DialogContext(
        message, [level] { if (level) level->RestartGame(); },
        [level] { if (level) level->CloseLevel(Tenvar::SceneID::MainMenu); }, Tenvar::Localized(LocalizationLabelType::REPLAY),
        Tenvar::Localized(LocalizationLabelType::FINISH), true, 1.0f));
}

}  // namespace

void LanderGameplayView::Initialize() {
    GameplayView::Initialize();
    // Any other kind of level gives null here; the view then stays unsubscribed and its input goes
    // nowhere.
    auto* level = dynamic_cast<LanderLevelController*>(Tenvar::LevelController::Instance());
    if (!level) {
        Rv::Debug::LogError("LanderGameplayView: the level is not a LanderLevelController");
        return;
    }
    _landerLevelController = level;
    _prepareConnection = level->OnGamePrepare.Subscribe([this] { PrepareView(); }, *this);
    _successConnection = level->OnGameSuccess.Subscribe([this] { HideGameControls(); }, *this);
    _failedConnection = level->OnGameFailed.Subscribe([this] { HideGameControls(); }, *this);
    _successDelayedConnection = level->OnGameSuccessDelayed.Subscribe([this] { ShowSuccessDialog(); }, *this);
    _failedDelayedConnection = level->OnGameFailedDelayed.Subscribe([this] { ShowFailureDialog(); }, *this);
}

void LanderGameplayView::Show(Action completeCallback, bool skipAnimation) {
    GameplayView::Show(std::move(completeCallback), skipAnimation);
    // Catches up with a level that is already in INIT, whose prepare event may have been raised
    // before the view was shown.
    if (const LanderLevelController* level = _landerLevelController.Get(); level && level->State() == LevelState::INIT)
        PrepareView();
}

void LanderGameplayView::PrepareView() {
    HideGameControls();
    if (UIElement* launch = _launchButton.Get()) launch->Show();
}

// Hiding the controls also cuts off the keyboard: the next UpdateKeyboard finds them not visible
// and passes 0 for any key still held.
void LanderGameplayView::HideGameControls() {
    if (UIElement* controls = _gameControls.Get()) controls->Hide();
}

void LanderGameplayView::StartGame() {
    if (LanderLevelController* level = _landerLevelController.Get()) level->StartGame();
    if (UIElement* controls = _gameControls.Get()) controls->Show();
    if (UIElement* launch = _launchButton.Get()) launch->Hide();
}

void LanderGameplayView::SetTrust(float trust) {
    if (LanderLevelController* level = _landerLevelController.Get()) level->SetTrust(trust);
}

void LanderGameplayView::SetAngularTrust(float trust) {
    if (LanderLevelController* level = _landerLevelController.Get()) level->SetAngularTrust(trust);
}

// Works out what the keys ask for now and compares it with what they last passed on. Space held
// for 60 frames thus makes one call when pressed and one when released. While the key strengths
// are left at 0, no key passes anything.
void LanderGameplayView::UpdateKeyboard() {
    // The keys work while the on-screen controls are up: from the launch to the outcome.
    const UIElement* controls = _gameControls.Get();
    const bool playing = controls && controls->IsVisible() && controls->GetGameObject().ActiveInHierarchy();
    const float trust = playing && Rv::Input::GetKey(Rv::KeyCode::Space) ? _keyTrust : 0.0f;
    float angular = 0.0f;
    // Left adds and right subtracts, the same signs as the on-screen buttons. With a strength of 2
    // that gives 2 or -2, and both together cancel to 0.
    if (playing && Rv::Input::GetKey(Rv::KeyCode::LeftArrow)) angular += _keyAngularTrust;
    if (playing && Rv::Input::GetKey(Rv::KeyCode::RightArrow)) angular -= _keyAngularTrust;
    // Only changes reach the level, so the keys leave the on-screen buttons alone.
    if (trust != _keyTrustHeld) SetTrust(_keyTrustHeld = trust);
    // An exact comparison is enough, since the values are copies of the same setting or exactly 0.
    if (angular != _keyAngularHeld) SetAngularTrust(_keyAngularHeld = angular);
}

void LanderGameplayView::Update() {
    GameplayView::Update();
    UpdateKeyboard();
    // Tried again each frame while there is no camera, so one that appears later is still picked
    // up.
    if (!_camera) _camera = Rv::Camera::Main();
    UpdateReadout(_camera.Get());
    if (Rv::Image* fuel = _fuelIndicator.Get()) {
        const LanderLevelController* level = _landerLevelController.Get();
        // The lander's normalized fuel can end slightly below 0, so the value is held within the
        // fill range. Without a level the bar reads empty.
        fuel->SetFillAmount(std::clamp(level ? level->GetFuel() : 0.0f, 0.0f, 1.0f));
    }
}

void LanderGameplayView::ShowSuccessDialog() {
    ShowOutcomeDialog("<style=\"H4\">" + Tenvar::Localized(LocalizationLabelType::LANDING) +
                          "</style>\n<style=\"H1\"><color=#4DDF83>" + Tenvar::Localized(LocalizationLabelType::SUCCEDED) +
                          "</color></style>",
                      _landerLevelController);
}

void LanderGameplayView::ShowFailureDialog() {
    // The number completes the message key: 3 shows LANDING_FAILED3.
    const int n = Rv::Random::Range(1, kFailureTexts + 1);
    ShowOutcomeDialog("<style=\"H4\">" + Tenvar::Localized(LocalizationLabelType::LANDING) +
                          "</style>\n<style=\"H1\"><color=#D53A3C>" + Tenvar::Localized(LocalizationLabelType::FAILED) +
                          "</color></style><style=\"Body\">\r\n\r\n" + Tenvar::Localized("LANDING_FAILED" + std::to_string(n), true) +
                          "</style>",
                      _landerLevelController);
}
