#pragma once
// The rocket launch's view: a launch button with a help hand pointing at it.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/GameplayView.h"

class HelpHandUIElement;
class UIButton;
namespace Tenvar {
class ARSaturnLevelController;
}

class SaturnGameplayView : public GameplayView {
public:
    // Scene data.
    Rv::Ref<UIButton> _launchButton;
    Rv::Ref<HelpHandUIElement> _helpHand;

    void Initialize() override;
    /// The launch button: starts the launch and offers the experience bar's reset to replay it.
    void LaunchAnimation();
    /// Leaves for the main menu unless a video is being recorded or shared.
    void Input_OnEscapePressed() override;

private:
    Rv::Ref<Tenvar::ARSaturnLevelController> _saturnLevelController;
    Rv::ScopedConnection _launchConnection;
};
