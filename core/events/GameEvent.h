#pragma once
// Shared event assets: any component raises one, and listener components placed in scenes forward
// it to callbacks wired in the scene data, so that scene objects react to each other without
// references in code. Assets are shared by std::shared_ptr and outlive scenes.
#include <memory>

#include "core/events/ListenerList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tenvar::GameEventsSystem {

class GameEventListener;

class GameEvent {
public:
    /// Calls every registered listener, the last registered first.
    void RaiseEvent();
    void RegisterListener(GameEventListener& listener);
    void UnregisterListener(const GameEventListener& listener);
    [[nodiscard]] size_t ListenerCount() const noexcept { return _listeners.Count(); }

private:
    detail::ListenerList<GameEventListener> _listeners;
};

/// Registers with `Event` while enabled and calls `Action` when it is raised.
class GameEventListener : public Rv::Component {
public:
    std::shared_ptr<GameEvent> Event;  ///< scene data
    Rv::Event<> Action;                ///< callbacks wired in the scene data

    virtual void OnEventRaised() { Action.Raise(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::weak_ptr<GameEvent> _registered;  // what OnEnable registered with, even if `Event` changed since
};

}  // namespace Tenvar::GameEventsSystem
