/*
 * Turns swipe events into progress: a matching direction pushes the pulse, and Tick moves the
 * progress with it until the pulse reports completion. With a start collider, a press opens the
 * lock and the first matching frame closes it, so one press allows one push.
 */
#include "experiences/mars_landing/SwipeInteractionListener.h"

#include "core/app/AppManager.h"
#include "engine/core/Time.h"
#include "experiences/mars_landing/ColliderEventsBroadcaster.h"
#include "input/GlobalInput.h"

namespace Tenvar {

void SwipeInteractionListener::Initialize(AnimationPhasesController* controller, const AnimationPhaseConfig& config,
                                          Callback onComplete, Callback onFailed, UpdateHandler onUpdate) {
    InteractionListener::Initialize(controller, config, std::move(onComplete), std::move(onFailed),
                                    std::move(onUpdate));
    if (IsSwipe(Type()))
        if (GlobalInput* input = Engine::AppManager::Input())
            _swipeConnection =
                input->onSwipeInDirectionProcess.Subscribe([this](glm::vec2 d) { OnSwipeDirection(d); }, *this);
    if (const auto* refs = dynamic_cast<const SwipeAnimationPhaseReferences*>(Config()._references.Get())) {
        if (ColliderEventsBroadcaster* start = refs->_startSwipeCollider.Get()) {
            _hasStartCollider = true;
            _colliderConnection = start->onMouseDown.Subscribe([this] { OnStartColliderPressed(); }, *this);
            _lockSwipe = true;
        }
        _helpHandFollowTransform = refs->_helpHandFollowTransform;
        // -1 means no override and keeps the current speed.
        if (refs->_progressSpeedOverride != -1.0f) _progressSpeed = refs->_progressSpeedOverride;
    }
}

void SwipeInteractionListener::OnStartColliderPressed() {
    // Once the phase has reported, a press no longer opens the lock.
    if (!HasReported()) _lockSwipe = false;
}

bool SwipeInteractionListener::Matches(glm::vec2 d) const noexcept {
    switch (Type()) {
        case InteractionType::SWIPE_LEFT: return d.x < 0.0f;
        case InteractionType::SWIPE_RIGHT: return d.x > 0.0f;
        case InteractionType::SWIPE_UP: return d.y > 0.0f;
        case InteractionType::SWIPE_DOWN: return d.y < 0.0f;
        default: return false;
    }
}

void SwipeInteractionListener::OnSwipeDirection(glm::vec2 d) {
    if (HasReported() || (_hasStartCollider && _lockSwipe)) return;
    if (!Matches(d)) return;
    // The target counts from the current progress, not from the old target, so quick pushes do not
    // stack: two in a row at 0.2 both aim at 0.5.
    _pulse.Push(_interactionProgress);
    // The next swipe must start on the collider again; the rest of this one is ignored.
    if (_hasStartCollider) _lockSwipe = true;
}

void SwipeInteractionListener::Tick() {
    // At speed 10 a 0.3 climb takes about 0.03 s. The completing frame returns without sending an
    // update event.
    if (_pulse.Step(_interactionProgress, Rv::Time::DeltaTime(), _progressSpeed)) {
        InteractionComplete();
        return;
    }
    SendUpdateEvent(InteractionListenerUpdateArgs{_interactionProgress});
}

void SwipeInteractionListener::Terminate() {
    // Both handlers capture `this`, so they are cut off as the listener ends.
    _swipeConnection.Disconnect();
    _colliderConnection.Disconnect();
}

}  // namespace Tenvar
