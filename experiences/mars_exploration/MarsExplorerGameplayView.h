#pragma once
// The exploration's heads-up view: the control panel of the controlled vehicle, the task bars,
// the information line, the direction marker, the info dialogs (the level pauses until the user
// continues), the result dialogs with Replay and Finish, the tap task's panel and the back key. It
// follows the mission only through its events.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "ui/views/GameplayView.h"

namespace Rv {
class RectTransform;
class Transform;
}  // namespace Rv
class UIAnimatedElement;
class UIButton;
class UIProgressBar;
class UIText;

namespace Tenvar {

class ClickInteractionPanel;
class DirectionMarker;
class ExplorerWarningPanel;
class HelicopterControlPanel;
class RoverControlPanel;

class MarsExplorerGameplayView final : public GameplayView {
public:
    using GameplayView::Show;
    using ControlType = ARMarsExplorerLevelController::ControlType;

    // Scene data.
    Rv::Ref<UIButton> _launchButton;
    Rv::Ref<UIAnimatedElement> _progressBarsAnchor;
    Rv::Ref<UIProgressBar> _timerBar;
    Rv::Ref<UIProgressBar> _countdownBar;
    Rv::Ref<ExplorerWarningPanel> _warningPanel;
    Rv::Ref<DirectionMarker> _directionMarker;
    Rv::Ref<UIText> _infoMessage;
    Rv::Ref<Rv::RectTransform> _infoMessageBackground;
    Rv::Ref<UIAnimatedElement> _infoMessageAnchor;
    Rv::Ref<RoverControlPanel> _roverControlPanel;
    Rv::Ref<HelicopterControlPanel> _helicopterControlPanel;
    Rv::Ref<ClickInteractionPanel> _clickInteractionPanel;

    void Initialize() override;
    void Input_OnEscapePressed() override;
    void ShowInfoDialog(const std::string& title, const std::string& message, std::function<void()> closeCallback);

    /// The rich text of the result dialog.
    [[nodiscard]] static std::string ResultMessage(bool failed, MarsExploreFailType reason);
    [[nodiscard]] ARMarsExplorerLevelController* Level() const noexcept { return _marsExplorerLevelController.Get(); }

private:
    void OnControlTypeChange(ControlType t);
    void HideInteractionPanels();
    void OnInfoMessageAppear(const std::string& text);
    void OnSpotCountdownUpdate(float progress, float timer);
    void OnLocationMarkerAppear(Rv::Transform* target);
    void OnResult();
    void ShowResultDialog(bool failed);

    Rv::Ref<ARMarsExplorerLevelController> _marsExplorerLevelController;
    bool _tagVisible = true;  ///< not read
    Rv::RoutineHandle _infoResizeRoutine;
    Rv::ScopedConnection _connections[15];
};

}  // namespace Tenvar
