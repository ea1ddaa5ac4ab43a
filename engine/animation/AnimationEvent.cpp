/*
 * Keeps event handlers as name and callable pairs in one list; the typed registrations wrap theirs
 * in a lambda that picks a single event field, so dispatch deals with one signature.
 */
#include "engine/animation/AnimationEvent.h"

namespace Rv {

// Handlers under the same name run in registration order, and one appended under that name during
// the pass is reached in the same pass, since the size is read again on each turn.
bool AnimationEventReceiver::ReceiveAnimationEvent(const AnimationEvent& event) {
    bool handled = false;
    // By index: a handler may register more handlers.
    for (size_t i = 0; i < _handlers.size(); ++i)
        if (_handlers[i].first == event.functionName) {
            auto handler = _handlers[i].second;  // a copy, so re-registration cannot pull it away mid-call
            handler(event);
            handled = true;
        }
    return handled;
}

void AnimationEventReceiver::RegisterAnimationEvent(std::string functionName,
                                                    std::function<void(const AnimationEvent&)> handler) {
    if (handler) _handlers.emplace_back(std::move(functionName), std::move(handler));
}

void AnimationEventReceiver::RegisterAnimationEvent(std::string functionName, std::function<void()> handler) {
    // Checked before wrapping: a lambda around an empty function is itself not empty, so it would
    // pass the check in the general overload and throw std::bad_function_call when the event
    // arrives.
    if (!handler) return;
    RegisterAnimationEvent(std::move(functionName), [h = std::move(handler)](const AnimationEvent&) { h(); });
}

void AnimationEventReceiver::RegisterAnimationEventInt(std::string functionName, std::function<void(int)> handler) {
    if (!handler) return;
    RegisterAnimationEvent(std::move(functionName), [h = std::move(handler)](const AnimationEvent& e) { h(e.intParameter); });
}

void AnimationEventReceiver::RegisterAnimationEventFloat(std::string functionName, std::function<void(float)> handler) {
    if (!handler) return;
    RegisterAnimationEvent(std::move(functionName),
                           [h = std::move(handler)](const AnimationEvent& e) { h(e.floatParameter); });
}

void AnimationEventReceiver::RegisterAnimationEventString(std::string functionName,
                                                          std::function<void(const std::string&)> handler) {
    if (!handler) return;
    RegisterAnimationEvent(std::move(functionName),
                           [h = std::move(handler)](const AnimationEvent& e) { h(e.stringParameter); });
}

}  // namespace Rv
