/*
 * Shows the experience bar with the buttons its caller chose and passes each press on. Initialize
 * subscribes the handlers, and the five-argument Show runs it on demand before deciding which
 * buttons appear. Menu and camera presses go to ARBaseUI, reset and info to LevelController; both
 * are looked up at the moment of the press, which does nothing while its target is absent.
 */
#include "ar/ui/ExperienceMainView.h"

#include "ar/ui/ARBaseUI.h"
#include "core/level/LevelController.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIToggleButton.h"

namespace {

void ShowButton(UIButton* button, bool visible) {
    // A button the scene leaves unset is skipped, so a bar without, say, a camera button still
    // works.
    if (!button) return;
    if (visible)
        button->Show(nullptr, false);
    else
        button->Hide(nullptr, false);
}

}  // namespace

void ExperienceMainView::Initialize() {
    UIView::Initialize();
    // Reassigning the connections keeps one subscription however often this runs.
    if (UIButton* b = _menuButton.Get())
        _menuConnection = b->onButtonPressed.Subscribe([this] { OnMenuPressed(); }, *this);
    if (UIButton* b = _cameraButton.Get())
        _cameraConnection = b->onButtonPressed.Subscribe([this] { OnCameraPressed(); }, *this);
    if (UIButton* b = _resetGameplayButton.Get())
        _resetConnection = b->onButtonPressed.Subscribe([this] { OnResetGameplayPressed(); }, *this);
    if (UIToggleButton* t = _infoToggleButton.Get())
        _infoConnection = t->_stateChangeEvent.Subscribe([this](bool on) { OnInfoToggleStateChange(on); }, *this);
}

// The callback is dropped, not called, so code that waits for it must use the five-argument
// overload.
void ExperienceMainView::Show(Action /*completeCallback*/, bool /*skipAnimation*/) {}

void ExperienceMainView::Show(bool enableCamera, bool enableGameplayReset, bool enableInfoToggle,
                              Action completeCallback, bool skipAnimation) {
    if (!IsInitialized()) Initialize();
    UIView::Show(std::move(completeCallback), skipAnimation);
    ShowButton(_menuButton.Get(), true);
    // The request and the scene flag must both allow a button: _disableInfoToggleButton starts
    // true, so enableInfoToggle shows nothing until scene data clears that flag.
    ShowButton(_cameraButton.Get(), enableCamera && !_disableCameraButton);
    ShowButton(_resetGameplayButton.Get(), enableGameplayReset && !_disableGameplayResetButton);
    ShowButton(_infoToggleButton.Get(), enableInfoToggle && !_disableInfoToggleButton);
}

void ExperienceMainView::OnMenuPressed() {
    ARBaseUI* ui = ARBaseUI::Instance();
    if (!ui) return;
    ui->ShowMenuPopup(_menuButton ? &_menuButton->rectTransform() : nullptr);
}

void ExperienceMainView::OnCameraPressed() {
    if (ARBaseUI* ui = ARBaseUI::Instance()) ui->ShowRecorderView();
}

void ExperienceMainView::OnResetGameplayPressed() {
    if (auto* level = Tenvar::LevelController::Instance()) level->OnGameplayReset();
}

void ExperienceMainView::OnInfoToggleStateChange(bool isSelected) {
    if (auto* level = Tenvar::LevelController::Instance()) level->OnInfoToggleStateChange(isSelected);
}

void ExperienceMainView::CloseArScene() {
    if (auto* level = Tenvar::LevelController::Instance()) level->CloseLevel(Tenvar::SceneID::MainMenu);
}

void ExperienceMainView::EnableGameplayResetButton(bool val) {
    // Storing the choice makes it last: after a call with false, a later Show with
    // enableGameplayReset set still hides the button.
    _disableGameplayResetButton = !val;
    ShowButton(_resetGameplayButton.Get(), val);
}

void ExperienceMainView::SetInfoToggleState(bool val) {
    // The level may ask before the bar's first showing; the toggle's event must reach it.
    if (!IsInitialized()) Initialize();
    if (UIToggleButton* t = _infoToggleButton.Get()) t->SetSelected(val);
}
