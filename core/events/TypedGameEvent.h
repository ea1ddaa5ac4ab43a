#pragma once
// Game events that carry a value. `GameEventOf<T>` is the asset and `GameEventListenerOf<T>` the
// listener base; the concrete kinds (FloatGameEvent, BehaviourGameEvent) name T.
#include <memory>
#include <string>

#include "core/events/ListenerList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tenvar::GameEventsSystem {

template <class T>
class GameEventListenerOf;

template <class T>
class GameEventOf {
public:
    virtual ~GameEventOf() = default;

    /// Calls every registered listener with `f`, the last registered first.
    void RaiseEvent(T f) {
        _listeners.RaiseLastToFirst([&f](GameEventListenerOf<T>& l) { l.OnEventRaised(f); });
    }
    void RegisterListener(GameEventListenerOf<T>& listener) { _listeners.Register(listener); }
    void UnregisterListener(const GameEventListenerOf<T>& listener) { _listeners.Unregister(listener); }
    [[nodiscard]] size_t ListenerCount() const noexcept { return _listeners.Count(); }

private:
    detail::ListenerList<GameEventListenerOf<T>> _listeners;
};

/// Registers with its event while enabled. A listener without an event warns on enable and disable.
template <class T>
class GameEventListenerOf : public Rv::Component {
public:
    virtual void OnEventRaised(T /*val*/) {}

protected:
    /// The event this listener is wired to (its `Event` field), or empty.
    [[nodiscard]] virtual std::shared_ptr<GameEventOf<T>> ListenedEvent() const = 0;

    void OnEnable() override {
        const std::shared_ptr<GameEventOf<T>> event = ListenedEvent();
        if (!event) {
            WarnEmpty();
            return;
        }
        event->RegisterListener(*this);
        _registered = event;
    }
    void OnDisable() override {
        const std::shared_ptr<GameEventOf<T>> registered = _registered.lock();
        _registered.reset();
        if (registered)
            registered->UnregisterListener(*this);
        else if (!ListenedEvent())
            WarnEmpty();
    }

private:
    void WarnEmpty() const {
        Rv::Debug::LogWarning("Empty game event listener on " + GetGameObject().Name());
    }

    std::weak_ptr<GameEventOf<T>> _registered;
};

}  // namespace Tenvar::GameEventsSystem
