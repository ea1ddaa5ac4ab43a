#pragma once
// The experience menu: close, restart, the experience's tutorial and tips. It grows from the
// menu button and hands back to the AR screens when it has faded out.
#include "engine/core/Event.h"
#include "ui/views/UIPopupView.h"

namespace Rv {
class RectTransform;
}
class TransformationUIElementAnimator;
class UIButton;

class ExperienceMenuPopupView : public UIPopupView {
public:
    using UIPopupView::Hide;
    using UIPopupView::Show;

    // Scene data.
    Rv::Ref<UIButton> _backButton;
    Rv::Ref<Rv::RectTransform> _contentTransform;
    Rv::Ref<UIButton> _tutorialButton;
    Rv::Ref<UIButton> _tipsButton;
    Rv::Ref<UIButton> _restartButton;
    Rv::Ref<UIButton> _closeButton;

    void Initialize() override;
    /// Does nothing: the menu is only shown from a caller.
    void Show(Action completeCallback, bool skipAnimation) override;
    virtual void Show(Rv::RectTransform* callerRectTransform, Action completeCallback, bool skipAnimation);
    /// The background closes the menu as its back button does.
    void ForceClose() override { CloseMenu(); }
    void Input_OnEscapePressed() override { CloseMenu(); }

    void CloseMenu();
    void CloseExperience();
    /// Closes the level with no next scene, which opens this scene again.
    void RestartExperience();
    void ShowTutorialPressed();
    void ShowTipsPressed();

private:
    void ShowExperienceTutorial(bool tipsMode);

    Rv::Ref<TransformationUIElementAnimator> _transformationAnimator;
    Rv::ScopedConnection _backConnection;
    Rv::ScopedConnection _tutorialConnection;
    Rv::ScopedConnection _tipsConnection;
    Rv::ScopedConnection _restartConnection;
    Rv::ScopedConnection _closeConnection;
};
