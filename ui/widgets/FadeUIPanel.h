#pragma once
// A message panel that fades in and hides itself after a while.
#include <string>

#include "engine/core/Routine.h"
#include "ui/views/UIAnimatedElement.h"

class UIText;

class FadeUIPanel : public UIAnimatedElement {
public:
    using UIAnimatedElement::Show;

    Rv::Ref<UIText> _infoText;  ///< scene data

    void Show(Action completeCallback, bool skipAnimation) override {
        Show("", 1.0f, std::move(completeCallback), skipAnimation);
    }
    /// An empty message hides the text; after `duration` seconds of game time the panel hides.
    virtual void Show(const std::string& message, float duration, Action completeCallback,
                      bool skipAnimation);

private:
    Rv::RoutineHandle _hideRoutine;
};
