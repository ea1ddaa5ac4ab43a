/*
 * Wraps callbacks in coroutines and starts them on the caller's component. The public methods move
 * their arguments into a coroutine, fill in a default wait where one is optional, and return the
 * handle. The `Tick` loops run until stopped, while the others end by calling `onComplete` once.
 * Empty callbacks are skipped.
 */
#include "core/routines/BehaviourExtensions.h"

#include "engine/core/Time.h"

namespace Tenvar::Extensions {
namespace {

using Rv::Routine;
using Rv::YieldInstruction;
using Action = BehaviourExtensions::Action;
using FloatAction = BehaviourExtensions::FloatAction;

// Parameters are taken by value: they live in the coroutine frame for the routine's whole life.

Routine TickOnCondition(Action onUpdate, std::shared_ptr<Rv::CustomYieldInstruction> yield) {
    for (;;) {
        // The same condition object is awaited again on every pass. Without one the loop must
        // still yield, or it would never give control back.
        if (yield)
            co_await yield;
        else
            co_await Rv::WaitForNextFrame{};
        if (onUpdate) onUpdate();
    }
}

Routine TickOnWait(Action onUpdate, YieldInstruction yield) {
    // The wait comes first, so the first call happens only after one full wait.
    for (;;) {
        co_await yield;
        if (onUpdate) onUpdate();
    }
}

Routine DelayRoutine(float duration, Action onComplete) {
    co_await Rv::WaitForSeconds{duration};
    if (onComplete) onComplete();
}

Routine TickForRoutine(float duration, FloatAction onUpdate, Action onComplete, YieldInstruction yield) {
    // Progress is measured from this start, not summed per pass, so uneven waits add no drift.
    // With a duration of 2 and 0.5 seconds elapsed, `onUpdate` gets 0.25.
    const double start = Rv::Time::time();
    for (;;) {
        const double now = Rv::Time::time();
        // A duration of zero or less fails this test at once, so nothing is divided by zero and
        // only `onComplete` runs. Since 1 is never passed on, a caller that needs the exact end
        // state sets it in `onComplete`.
        if (now < start + duration) {
            if (onUpdate) onUpdate(static_cast<float>((now - start) / duration));
            co_await yield;
            continue;
        }
        if (onComplete) onComplete();
        co_return;
    }
}

Routine TickForFramesRoutine(int frames, FloatAction onUpdate, Action onComplete) {
    for (int i = 0;; ++i) {
        // Tested before the update, so a count of zero or less completes at once. With 3 frames
        // the updates get 0, 1 and 2, and completion follows the third wait.
        if (i >= frames) {
            if (onComplete) onComplete();
            co_return;
        }
        if (onUpdate) onUpdate(static_cast<float>(i));
        co_await Rv::WaitForEndOfFrame{};
    }
}

Routine StepRoutine(float step, FloatAction onUpdate, Action onComplete, YieldInstruction yield) {
    float t = 0.0f;
    for (;;) {
        // Each pass adds one frame's time, however long `yield` waits, and the first update
        // already includes it. The value is not clamped: step 3 at 0.125 seconds per frame gives
        // 0.375, 0.75, 1.125. Only a positive step lets the routine finish.
        t += step * Rv::Time::DeltaTime();
        if (onUpdate) onUpdate(t);
        co_await yield;
        if (t >= 1.0f) {
            if (onComplete) onComplete();
            co_return;
        }
    }
}

}  // namespace

Rv::RoutineHandle BehaviourExtensions::Tick(Rv::Component& caller, Action onUpdate,
                                            std::shared_ptr<Rv::CustomYieldInstruction> yield) {
    return caller.StartRoutine(TickOnCondition(std::move(onUpdate), std::move(yield)));
}

Rv::RoutineHandle BehaviourExtensions::Tick(Rv::Component& caller, Action onUpdate,
                                            std::optional<YieldInstruction> yield) {
    return caller.StartRoutine(TickOnWait(std::move(onUpdate), yield.value_or(YieldInstruction::Seconds(1.0f))));
}

Rv::RoutineHandle BehaviourExtensions::Delay(Rv::Component& caller, float duration, Action onComplete) {
    return caller.StartRoutine(DelayRoutine(duration, std::move(onComplete)));
}

Rv::RoutineHandle BehaviourExtensions::TickFor(Rv::Component& caller, float duration, FloatAction onUpdate,
                                               Action onComplete, std::optional<YieldInstruction> yield) {
    return caller.StartRoutine(TickForRoutine(duration, std::move(onUpdate), std::move(onComplete),
                                              yield.value_or(YieldInstruction::EndOfFrame())));
}

Rv::RoutineHandle BehaviourExtensions::TickForFrames(Rv::Component& caller, int frames, FloatAction onUpdate,
                                                     Action onComplete) {
    return caller.StartRoutine(TickForFramesRoutine(frames, std::move(onUpdate), std::move(onComplete)));
}

Rv::RoutineHandle BehaviourExtensions::Step(Rv::Component& caller, float step, FloatAction onUpdate,
                                            Action onComplete, std::optional<YieldInstruction> yield) {
    return caller.StartRoutine(StepRoutine(step, std::move(onUpdate), std::move(onComplete),
                                           yield.value_or(YieldInstruction::EndOfFrame())));
}

void BehaviourExtensions::KillRoutine(Rv::Component& caller, Rv::RoutineHandle& handle) noexcept {
    // An empty handle is ignored, and the reset below empties the caller's own handle, so repeated
    // calls do nothing.
    if (!handle) return;
    caller.StopRoutine(handle);
    handle.Reset();
}

}  // namespace Tenvar::Extensions
