/*
 * Passes raising and registration on to the listener list, and ties a listener component's
 * registration to the time it is enabled.
 */
#include "core/events/GameEvent.h"

namespace Tenvar::GameEventsSystem {

void GameEvent::RaiseEvent() {
    _listeners.RaiseLastToFirst([](GameEventListener& l) { l.OnEventRaised(); });
}

void GameEvent::RegisterListener(GameEventListener& listener) {
    _listeners.Register(listener);
}

void GameEvent::UnregisterListener(const GameEventListener& listener) {
    _listeners.Unregister(listener);
}

void GameEventListener::OnEnable() {
    if (!Event) return;
    Event->RegisterListener(*this);
    _registered = Event;
}

void GameEventListener::OnDisable() {
    // The lock fails once the event is gone, and then there is no list to leave.
    if (const std::shared_ptr<GameEvent> registered = _registered.lock())
        registered->UnregisterListener(*this);
    _registered.reset();
}

}  // namespace Tenvar::GameEventsSystem
