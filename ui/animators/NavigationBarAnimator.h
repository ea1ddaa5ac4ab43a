#pragma once
// Shows and hides a navigation bar through the "Reset", "FadeIn" and "FadeOut" triggers of the
// animation state machine on its object (run in unscaled time). The callbacks are not invoked.
#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class NavigationBarAnimator : public Rv::Component {
public:
    using Action = std::function<void()>;

    void FadeIn(const Action& completeCallback);
    void FadeOut(const Action& completeCallback);
    [[nodiscard]] bool IsVisible() const noexcept { return _isVilisble; }

protected:
    void Start() override;

private:
    Rv::Animator* FindAnimator();

    Rv::Ref<Rv::Animator> _animator;
    bool _isVilisble = false;
};
