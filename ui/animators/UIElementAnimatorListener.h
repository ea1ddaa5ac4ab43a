#pragma once
// Animates its own object from the progress of an animator further up the hierarchy, so one
// animator drives a whole composition. Bound through the animator's update events; a listener
// that found its animator itself finds the nearest one again when it is moved.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/animators/UIElementAnimator.h"

class UIElementAnimatorListener : public Rv::Component {
public:
    /// Scene data; the nearest animator at or above this object when empty.
    Rv::Ref<UIElementAnimator> _targetAnimator;

    virtual void Initialize();
    virtual void Animator_OnFadeInUpdate(float /*t*/) {}
    virtual void Animator_OnFadeOutUpdate(float /*t*/) {}

    [[nodiscard]] bool IsListenerInitialized() const noexcept { return _isInitialized; }
    [[nodiscard]] UIElementAnimator* TargetAnimator() const noexcept { return _targetAnimator.Get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    /// The own rectangle, taken at Initialize.
    Rv::Ref<Rv::RectTransform> _rectTransform;

private:
    void Bind();
    void Unbind() noexcept;

    bool _isInitialized = false;
    bool _foundTarget = false;  // the target was looked up, not set in scene data
    Rv::ScopedConnection _fadeInConnection;
    Rv::ScopedConnection _fadeOutConnection;
};
