#pragma once
// The safety warning shown before AR starts; its accept button hands over to the AR screens.
#include "engine/core/Event.h"
#include "ui/views/UIView.h"

class UIButton;

class WarningView : public UIView {
public:
    Rv::Ref<UIButton> _acceptButton;  ///< scene data: accepts the warning

    void Initialize() override;
    /// Leaves the scene for the main menu, unless a popup is over the warning.
    void Input_OnEscapePressed() override;

private:
    Rv::ScopedConnection _acceptConnection;
};

/// True while a popup registered with the UI master is showing over the views.
[[nodiscard]] bool IsPopupShowing();
