#pragma once
// A widget that fades in and out through an optional animator on its own object. Its events are
// connected only once the fade-in has finished.
#include <functional>

#include "ui/views/UIElement.h"

class UIElementAnimator;

class UIAnimatedElement : public UIElement {
public:
    using Action = std::function<void()>;

    void Initialize() override;
    void Show() override { Show(nullptr, false); }
    void Hide() override { Hide(nullptr, false); }
    /// Refreshing replays the animator's show when one is attached.
    void Refresh() override;
    void OnOrientationChange() override;

    /// Already visible: only refreshes, and `completeCallback` is not called.
    virtual void Show(Action completeCallback, bool skipAnimation);
    virtual void FadeInComplete(Action completeCallback);
    virtual void Hide(Action completeCallback, bool skipAnimation);
    virtual void FadeOutComplete(Action completeCallback);

    [[nodiscard]] UIElementAnimator* AttachedAnimator() const noexcept { return _animator.Get(); }

private:
    Rv::Ref<UIElementAnimator> _animator;
};
