/*
 * Turns mission events into info dialogs and shows them one at a time. MarsExplorerDialogs plays a
 * sound and raises OnInfoDialogAppear with the title, the message and a close callback;
 * ExplorerWarningPanel shows the text and runs the callback when the user continues. Neither calls
 * the other: a subscriber to the event hands the request to the panel.
 */
#include "experiences/mars_exploration/MarsExplorerDialogs.h"

#include "core/app/AppManager.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "services/audio/RedvaleAudioManager.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {

namespace {

void PlayNotify() {
    // Heard while the level is paused for the dialog.
    if (auto* audio = Engine::AppManager::Audio()) (void)audio->PlaySound2D("NotifyUI", 1.0f, false, true);
}

}  // namespace

void MarsExplorerDialogs::ShowInfoDialog(MarsExplorerDialogType type, Action closeCallback) {
    PlayNotify();
    Rv::Debug::Log(Rv::Str("[MarsExplorerDialogs] ", EnumName(type)));
    if (!OnInfoDialogAppear.HasSubscribers()) return;
    OnInfoDialogAppear.Raise(std::string(), MarsExplorerMessage(EnumName(type)), std::move(closeCallback));
}

void MarsExplorerDialogs::ShowInfoDialog(const std::string& title, const std::string& message, Action closeCallback) {
    PlayNotify();
    OnInfoDialogAppear.Raise(title, message, std::move(closeCallback));
}

// The flag is set before the dialog is raised, so a repeat trigger that arrives while the
// subscribers run is already ignored.
void MarsExplorerDialogs::ShowOnce(MarsExplorerDialogType type, bool& shown) {
    if (shown) return;
    shown = true;
    ShowInfoDialog(type, nullptr);
}

void MarsExplorerDialogs::RoverController_onRockTriggered() {
    ShowOnce(MarsExplorerDialogType::ROCKS_COLLISION_INFO, _rockTriggeredMessageCompleted);
}

void MarsExplorerDialogs::OnIngenuityEnterRoverSafeArea() {
    ShowOnce(MarsExplorerDialogType::ROVER_SAFE_AREA_INFO, _roverSafeAreaForIngenuityMessageCompleted);
}

void MarsExplorerDialogs::OnRoverHPLost() { ShowOnce(MarsExplorerDialogType::ROVER_HP_INFO, _roverHPLostMessageCompleted); }

void ExplorerWarningPanel::Initialize() {
    UIAnimatedElement::Initialize();
    if (UIButton* button = _continueButton.Get())
        _continueConnection = button->onButtonPressed.Subscribe([this] { Continue(); }, *this);
}

void ExplorerWarningPanel::Show(const std::string& message, Action closeCallback, Action completeCallback,
                                bool skipAnimation) {
    if (IsVisible()) {
        _queue.push_back({message, std::move(closeCallback)});
        return;
    }
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    _closeCallback = std::move(closeCallback);
    _message = message;
    if (UIText* text = _messageText.Get()) text->SetText(message);
}

void ExplorerWarningPanel::Continue() {
    if (!IsVisible()) return;
    // The callback is moved out and the member cleared before the call, so a Continue made from
    // inside it can't run it twice. The panel has not been hidden yet, so a dialog the callback
    // asks for is queued and found by the check below.
    const Action close = std::move(_closeCallback);
    _closeCallback = nullptr;
    if (close) close();
    if (!_queue.empty()) {
        // With A open and B queued, the first Continue runs A's callback and swaps in B's text
        // without hiding; the second runs B's callback and hides the panel.
        Pending next = std::move(_queue.front());
        _queue.pop_front();
        _closeCallback = std::move(next.closeCallback);
        _message = std::move(next.message);
        if (UIText* text = _messageText.Get()) text->SetText(_message);
        return;
    }
    Hide(nullptr, false);
}

}  // namespace Tenvar
