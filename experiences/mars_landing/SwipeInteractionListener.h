#pragma once
// A swipe phase: every frame of a swipe in the phase's direction pushes the progress up; with a
// start collider only swipes that begin on it count.
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "experiences/mars_landing/InteractionListener.h"
#include "experiences/mars_landing/ProgressPulse.h"

namespace Tenvar {

class SwipeInteractionListener final : public InteractionListener {
public:
    void Initialize(AnimationPhasesController* controller, const AnimationPhaseConfig& config, Callback onComplete,
                    Callback onFailed, UpdateHandler onUpdate) override;

    /// One frame of a swipe in direction `d` (the input's process event).
    void OnSwipeDirection(glm::vec2 d);
    /// A press began on the start collider: the next swipe counts.
    void OnStartColliderPressed();

    [[nodiscard]] Rv::GameObject* HelpHandFollowTransform() const noexcept { return _helpHandFollowTransform.Get(); }
    [[nodiscard]] bool LockSwipe() const noexcept { return _lockSwipe; }
    [[nodiscard]] bool HasStartCollider() const noexcept { return _hasStartCollider; }

    float _progressSpeed = 10.0f;

protected:
    void Tick() override;
    void Terminate() override;

private:
    [[nodiscard]] bool Matches(glm::vec2 d) const noexcept;

    Rv::Ref<Rv::GameObject> _helpHandFollowTransform;
    bool _lockSwipe = false;
    bool _hasStartCollider = false;
    ProgressPulse _pulse;
    Rv::ScopedConnection _swipeConnection;
    Rv::ScopedConnection _colliderConnection;
};

}  // namespace Tenvar
