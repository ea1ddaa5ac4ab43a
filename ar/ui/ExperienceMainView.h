#pragma once
// The bar of experience buttons over the placement and gameplay screens: menu, camera, reset and
// info. Each scene flag suppresses its button whatever the caller asks.
#include "engine/core/Event.h"
#include "ui/views/UIView.h"

class UIButton;
class UIToggleButton;

class ExperienceMainView : public UIView {
public:
    using UIView::Hide;
    using UIView::Show;

    // Scene data.
    Rv::Ref<UIButton> _menuButton;
    Rv::Ref<UIButton> _cameraButton;
    Rv::Ref<UIButton> _resetGameplayButton;
    Rv::Ref<UIToggleButton> _infoToggleButton;
    bool _disableCameraButton = false;
    bool _disableGameplayResetButton = false;
    bool _disableInfoToggleButton = true;

    void Initialize() override;
    /// Does nothing: the bar is only shown with its buttons chosen.
    void Show(Action completeCallback, bool skipAnimation) override;
    virtual void Show(bool enableCamera, bool enableGameplayReset, bool enableInfoToggle, Action completeCallback,
                      bool skipAnimation);
    /// The bar ignores the back key.
    void Input_OnEscapePressed() override {}

    void OnMenuPressed();
    void OnCameraPressed();
    void OnResetGameplayPressed();
    void OnInfoToggleStateChange(bool isSelected);
    void CloseArScene();
    void EnableGameplayResetButton(bool val);
    /// Selects or deselects the info toggle, which raises its state event.
    void SetInfoToggleState(bool val);

private:
    Rv::ScopedConnection _menuConnection;
    Rv::ScopedConnection _cameraConnection;
    Rv::ScopedConnection _resetConnection;
    Rv::ScopedConnection _infoConnection;
};
