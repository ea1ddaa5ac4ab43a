#pragma once
// The base of every experience's heads-up view.
#include "ui/views/UIView.h"

class GameplayView : public UIView {
public:
    using UIView::Show;

    /// Hidden from the camera when the experience was opened for recording without UI.
    void Show(Action completeCallback, bool skipAnimation) override;
    /// Closes the level, opening the main menu next.
    void CloseArScene();
};
