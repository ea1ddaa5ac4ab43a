#pragma once
// A full-screen view. Showing pushes it on the master's activity stack, hiding pops it when it is
// on top; both play the view sounds. While its events are connected it hears the escape key.
#include "ui/views/UIAnimatedElement.h"
#include "ui/views/ViewAspect.h"

class UIView : public UIAnimatedElement {
public:
    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;

    ViewAspect aspect;  ///< its orientation fields are scene data

    void Initialize() override;
    void Show(Action completeCallback, bool skipAnimation) override;
    void Hide(Action completeCallback, bool skipAnimation) override;
    void AddEvents() override;
    void RemoveEvents() override;
    /// Does nothing here; a view that must react only when front-most checks HasFocus first.
    virtual void Input_OnEscapePressed() {}

    void PrepareForAspectRatio(bool apply) { aspect.PrepareForAspectRatio(apply); }
    void OverrideMatchWidthOrHeight(float val) { aspect.OverrideMatchWidthOrHeight(val); }

protected:
    void Update() override;
};

/// The loading view of the common UI.
class LoadingView final : public UIView {};
