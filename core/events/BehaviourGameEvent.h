#pragma once
// A game event that carries a scene component, by handle so that no listener keeps a dangling one.
#include <memory>

#include "core/events/TypedGameEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Tenvar::GameEventsSystem {

class BehaviourGameEvent final : public GameEventOf<Rv::Ref<Rv::Component>> {};

class BehaviourGameEventListener : public GameEventListenerOf<Rv::Ref<Rv::Component>> {
public:
    std::shared_ptr<BehaviourGameEvent> Event;  ///< scene data
    Rv::Event<Rv::Ref<Rv::Component>> Action;   ///< callbacks wired in the scene data

    void OnEventRaised(Rv::Ref<Rv::Component> val) override { Action.Raise(val); }

protected:
    [[nodiscard]] std::shared_ptr<GameEventOf<Rv::Ref<Rv::Component>>> ListenedEvent() const override {
        return Event;
    }
};

}  // namespace Tenvar::GameEventsSystem
