#pragma once
// A view shown over other views. It may deactivate the view below it while open, and a
// full-screen background button behind its content closes it.
#include "engine/core/Event.h"
#include "ui/views/UIAnimatedElement.h"
#include "ui/views/ViewAspect.h"

class UIButton;

class UIPopupView : public UIAnimatedElement {
public:
    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;

    ViewAspect aspect;                   ///< its orientation fields are scene data
    bool _pausePreviousView = false;     ///< scene data: deactivate the view below while open
    Rv::Ref<UIButton> BackgroundButton;  ///< scene data, optional

    void Initialize() override;
    void Show(Action completeCallback, bool skipAnimation) override;
    void FadeInComplete(Action completeCallback) override;
    void Hide(Action completeCallback, bool skipAnimation) override;
    void AddEvents() override;
    void RemoveEvents() override;
    virtual void ForceClose() { Hide(nullptr, false); }
    virtual void Input_OnEscapePressed() {}

    void PrepareForAspectRatio(bool apply) { aspect.PrepareForAspectRatio(apply); }
    void OverrideMatchWidthOrHeight(float val) { aspect.OverrideMatchWidthOrHeight(val); }
    /// The view this popup deactivated, or nullptr.
    [[nodiscard]] UIElement* PausedView() const noexcept { return _prevView.Get(); }

protected:
    void Update() override;

private:
    Rv::Ref<UIElement> _prevView;
    Rv::ScopedConnection _backgroundConnection;
};
