/*
 * Binds the typed event templates to float, passing each raised value through the listener to its
 * Action callbacks.
 */
#pragma once
#include <memory>

#include "core/events/TypedGameEvent.h"
#include "engine/core/Event.h"

namespace Tenvar::GameEventsSystem {

class FloatGameEvent final : public GameEventOf<float> {};

class FloatGameEventListener : public GameEventListenerOf<float> {
public:
    std::shared_ptr<FloatGameEvent> Event;  ///< scene data
    Rv::Event<float> Action;                ///< callbacks wired in the scene data

    void OnEventRaised(float val) override { Action.Raise(val); }

protected:
    // The base asks for this on enable; an empty Event brings a warning instead of a registration.
    [[nodiscard]] std::shared_ptr<GameEventOf<float>> ListenedEvent() const override { return Event; }
};

}  // namespace Tenvar::GameEventsSystem
