#pragma once
// Timed routines: C++20 coroutines owned by a component and advanced by the frame loop.
//
//   Rv::Routine Blink(Light& l) { for (;;) { l.Toggle(); co_await Rv::WaitForSeconds{0.5f}; } }
//   _blinkRoutine = StartRoutine(Blink(light));
//
// A routine stops silently when its owner's object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace Rv {

class Component;

/// Polled once per frame (after Update) while it answers true.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    [[nodiscard]] virtual bool KeepWaiting() = 0;
};

/// Every wait a routine can suspend on, as one value (so callers can pass "a wait" around).
struct YieldInstruction {
    enum class Kind : uint8_t { NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Condition };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::shared_ptr<CustomYieldInstruction> condition;

    static YieldInstruction NextFrame() { return {}; }
    static YieldInstruction Seconds(float s) { return {Kind::Seconds, s, nullptr}; }
    static YieldInstruction RealSeconds(float s) { return {Kind::RealSeconds, s, nullptr}; }
    static YieldInstruction EndOfFrame() { return {Kind::EndOfFrame, 0.0f, nullptr}; }
    static YieldInstruction FixedStep() { return {Kind::FixedStep, 0.0f, nullptr}; }
    static YieldInstruction Until(std::shared_ptr<CustomYieldInstruction> c) {
        return {Kind::Condition, 0.0f, std::move(c)};
    }
};

// Named waits, for readable co_await lines.
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
/// Resumes in the first frame (after the current one) in which the predicate answers true.
struct WaitUntil {
    std::function<bool()> predicate;
};

/// Names a running routine. Carries a generation, so a stale handle never stops another routine.
struct RoutineHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    explicit operator bool() const noexcept { return slot != UINT32_MAX; }
    /// True while the routine runs; false once it ended, was stopped, or its owner went.
    [[nodiscard]] bool IsRunning() const noexcept;
    void Reset() noexcept { *this = {}; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        YieldInstruction instruction;
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        uint32_t slot = UINT32_MAX;
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(YieldInstruction y) { return {std::move(y)}; }
        WaitAwaiter await_transform(WaitForSeconds w) { return {YieldInstruction::Seconds(w.seconds)}; }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) {
            return {YieldInstruction::RealSeconds(w.seconds)};
        }
        WaitAwaiter await_transform(WaitForNextFrame) { return {YieldInstruction::NextFrame()}; }
        WaitAwaiter await_transform(WaitForEndOfFrame) { return {YieldInstruction::EndOfFrame()}; }
        WaitAwaiter await_transform(WaitForFixedUpdate) { return {YieldInstruction::FixedStep()}; }
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(std::shared_ptr<CustomYieldInstruction> c) {
            return {YieldInstruction::Until(std::move(c))};
        }
    };

    Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();  // never started
    }

    /// Hands the coroutine to the scheduler.
    [[nodiscard]] Handle Release() noexcept {
        Handle h = _h;
        _h = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) noexcept : _h(h) {}
    Handle _h;
};

}  // namespace Rv
