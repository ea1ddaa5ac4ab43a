/*
 * Connects the launch button to the rocket level. Initialize finds the level, shows the hand and
 * button and subscribes; a press then runs LaunchAnimation, which starts the launch and swaps the
 * button for the bar's reset.
 */
#include "experiences/model_scenes/SaturnGameplayView.h"

#include "ar/ui/ARBaseUI.h"
#include "ar/ui/ExperienceMainView.h"
#include "engine/core/Log.h"
#include "experiences/model_scenes/ARSaturnLevelController.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/UIButton.h"

void SaturnGameplayView::Initialize() {
    GameplayView::Initialize();
    // The cast gives null when the running level is of another type; the view then still works,
    // but a press launches nothing.
    _saturnLevelController = Rv::Ref<Tenvar::ARSaturnLevelController>(
        dynamic_cast<Tenvar::ARSaturnLevelController*>(Tenvar::LevelController::Instance()));
    if (!_saturnLevelController) Rv::Debug::LogWarning("[SaturnGameplayView] no rocket launch level controller");
    if (HelpHandUIElement* hand = _helpHand.Get()) {
        hand->Show();
        hand->SetTargetPositionOffset({0.0f, 0.0f});
    }
    if (UIButton* button = _launchButton.Get()) {
        button->Show();
        _launchConnection = button->onButtonPressed.Subscribe([this] { LaunchAnimation(); }, *this);
    }
}

void SaturnGameplayView::LaunchAnimation() {
    if (HelpHandUIElement* hand = _helpHand.Get(); hand && hand->IsVisible()) hand->Hide();
    if (Tenvar::ARSaturnLevelController* level = _saturnLevelController.Get()) level->LaunchAnimation();
    // Hidden after the press so that a launch under way cannot be started a second time from here.
    if (UIButton* button = _launchButton.Get()) button->Hide();
    if (ARBaseUI* ui = ARBaseUI::Instance())
        if (ExperienceMainView* bar = ui->GetExperienceMainView()) bar->EnableGameplayResetButton(true);
}

void SaturnGameplayView::Input_OnEscapePressed() {
    // Leaving is refused here so that the recording or its sharing is not cut off.
    if (const ARBaseUI* ui = ARBaseUI::Instance(); ui && ui->IsRecordingOrSharing()) return;
    if (Tenvar::LevelController* level = Tenvar::LevelController::Instance()) level->CloseLevel(Tenvar::SceneID::MainMenu);
}
