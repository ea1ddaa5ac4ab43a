#pragma once
// What a hotspot does to the scene as it shows and hides: the spot animator glides the Mars
// planet into the spot's pose and hands the fade on to the effect listeners on its object.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rv {
class Transform;
}

namespace Tenvar {

/// The base of the spot effects: every step does nothing unless a listener overrides it.
class MarsOverviewSpotAnimatorListener : public Rv::Component {
public:
    using Action = std::function<void()>;

    virtual void OnFadeIn(Action onComplete);
    virtual void OnFadeInComplete() {}
    virtual void OnFadeOut(Action onComplete);
    virtual void OnFadeOutComplete() {}
};

class MarsOverviewSpotAnimator : public Rv::Component {
public:
    // Scene data: where the planet goes for this spot (either may be empty: that part stays).
    Rv::Ref<Rv::Transform> _marsTargetPosition;
    Rv::Ref<Rv::Transform> _marsTargetRotation;
    float _marsTargetScale = 1.0f;
    float _fadeInDuration = 2.0f;

    virtual void FadeIn();
    /// Only the listeners found by a fade-in hear it.
    virtual void FadeOut();

    [[nodiscard]] const std::vector<Rv::Ref<MarsOverviewSpotAnimatorListener>>& Listeners() const noexcept {
        return _listeners;
    }

private:
    std::vector<Rv::Ref<MarsOverviewSpotAnimatorListener>> _listeners;
    bool _listenersFound = false;
};

}  // namespace Tenvar
