#pragma once
// The one place timed routines are made, so every fade, delay and deferred step of the app
// follows the same stepping rules. Each returns the routine's handle (empty if the caller's
// object is inactive).
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tenvar::Extensions {

class BehaviourExtensions {
public:
    using Action = std::function<void()>;
    using FloatAction = std::function<void(float)>;

    /// Calls `onUpdate` each time `yield` lets go (an empty condition: every frame). Never ends
    /// by itself.
    static Rv::RoutineHandle Tick(Rv::Component& caller, Action onUpdate,
                                  std::shared_ptr<Rv::CustomYieldInstruction> yield);
    /// Calls `onUpdate` after each wait (default: one second of scaled time).
    static Rv::RoutineHandle Tick(Rv::Component& caller, Action onUpdate,
                                  std::optional<Rv::YieldInstruction> yield = std::nullopt);
    /// Calls `onComplete` after `duration` scaled seconds, never earlier than the next frame.
    static Rv::RoutineHandle Delay(Rv::Component& caller, float duration, Action onComplete);
    /// `onUpdate(progress)` from 0 (at once) towards, never reaching, 1; then `onComplete`.
    static Rv::RoutineHandle TickFor(Rv::Component& caller, float duration, FloatAction onUpdate,
                                     Action onComplete = nullptr,
                                     std::optional<Rv::YieldInstruction> yield = std::nullopt);
    /// `onUpdate(i)` for frame indices 0..frames-1, one per end of frame; then `onComplete`.
    static Rv::RoutineHandle TickForFrames(Rv::Component& caller, int frames, FloatAction onUpdate,
                                           Action onComplete = nullptr);
    /// Adds `step` x frame time to a value from 0 each wait; completes a wait after it reaches 1.
    static Rv::RoutineHandle Step(Rv::Component& caller, float step, FloatAction onUpdate,
                                  Action onComplete = nullptr,
                                  std::optional<Rv::YieldInstruction> yield = std::nullopt);
    /// Stops the routine (its onComplete never runs) and clears the handle.
    static void KillRoutine(Rv::Component& caller, Rv::RoutineHandle& handle) noexcept;
};

}  // namespace Tenvar::Extensions
