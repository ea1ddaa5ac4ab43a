#pragma once
// The mission's info dialogs (some shown once per mission) and the panel that shows them and
// waits for the user to continue. A dialog asked for while one is open waits its turn, so no
// close callback is ever dropped.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "experiences/mars_exploration/ExplorerTypes.h"
#include "ui/views/UIAnimatedElement.h"

class UIButton;
class UIText;

namespace Tenvar {

class MarsExplorerDialogs final : public Rv::Component {
public:
    using Action = std::function<void()>;

    Rv::Event<const std::string&, const std::string&, Action> OnInfoDialogAppear;

    void ShowInfoDialog(MarsExplorerDialogType type, Action closeCallback);
    void ShowInfoDialog(const std::string& title, const std::string& message, Action closeCallback);
    void RoverController_onRockTriggered();
    void OnIngenuityEnterRoverSafeArea();
    void OnRoverHPLost();

private:
    void ShowOnce(MarsExplorerDialogType type, bool& shown);

    bool _rockTriggeredMessageCompleted = false;
    bool _roverSafeAreaForIngenuityMessageCompleted = false;
    bool _roverHPLostMessageCompleted = false;
};

class ExplorerWarningPanel final : public UIAnimatedElement {
public:
    Rv::Ref<UIText> _messageText;
    Rv::Ref<UIButton> _continueButton;

    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;
    /// While a dialog is open, the next one is queued and shown when the user continues.
    void Show(const std::string& message, Action closeCallback, Action completeCallback, bool skipAnimation);
    void Show(Action completeCallback, bool skipAnimation) override { Show("", nullptr, std::move(completeCallback), skipAnimation); }
    void Continue();
    /// Dialogs waiting behind the open one.
    [[nodiscard]] size_t QueuedCount() const noexcept { return _queue.size(); }
    [[nodiscard]] const std::string& Message() const noexcept { return _message; }

    void Initialize() override;

private:
    struct Pending {
        std::string message;
        Action closeCallback;
    };

    Action _closeCallback;
    std::string _message;
    std::deque<Pending> _queue;
    Rv::ScopedConnection _continueConnection;
};

}  // namespace Tenvar
