/*
 * Runs component-owned coroutines from a table of reusable slots. Start puts a routine in a slot,
 * links it into its owner's list and runs it to its first wait; a co_await then reaches Register,
 * which files a Wait in the frame, fixed-step or end-of-frame list. The frame loop calls the three
 * passes, which resume what is due, and Resume frees the slot once the coroutine is done or was
 * asked to stop. Waits and handles carry the slot's generation, so stale ones are simply ignored
 * and need no clean-up when a routine stops.
 */
#include "engine/core/RoutineScheduler.h"

#include <cassert>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace Rv {

RoutineScheduler* RoutineScheduler::s_current = nullptr;

namespace {
// Float seconds summed frame by frame drift by a few ulps; a wait of 0.5 s at 60 fps must
// still end on frame 30, not 31.
constexpr double kTimeEpsilon = 1e-6;

class PredicateWait final : public CustomYieldInstruction {
public:
    explicit PredicateWait(std::function<bool()> p) : _p(std::move(p)) {}
    // An empty predicate keeps waiting until the routine is stopped, unlike a null condition,
    // which Ready treats as fulfilled.
    bool KeepWaiting() override { return !_p || !_p(); }

private:
    std::function<bool()> _p;
};
}  // namespace

bool RoutineHandle::IsRunning() const noexcept {
    const RoutineScheduler* s = RoutineScheduler::Current();
    return s && s->IsRunning(*this);
}

// Runs inside Resume, with the slot number Start left in the promise. Without a scheduler no wait
// is filed and the coroutine just stays suspended.
void Routine::WaitAwaiter::await_suspend(Handle h) const {
    if (auto* s = RoutineScheduler::Current()) s->Register(h.promise().slot, instruction);
}

// Rethrows the active exception only to learn its type for the log. Returning normally takes the
// coroutine to its final suspend, so Resume sees done() and frees the slot.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(Str("Routine stopped by an exception: ", e.what()));
    } catch (...) {
        Debug::LogError("Routine stopped by an exception");
    }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    return {YieldInstruction::Until(std::make_shared<PredicateWait>(std::move(w.predicate)))};
}

RoutineScheduler::RoutineScheduler() {
    assert(!s_current && "one scheduler at a time");
    s_current = this;
    _slots.reserve(256);
    _frameWaits.reserve(256);
    _fixedWaits.reserve(64);
    _endWaits.reserve(256);
    _scratch.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].live) {
            _slots[i].h.destroy();
            _slots[i].live = false;
        }
    s_current = nullptr;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    // A Routine that was moved from or already released has nothing to run.
    if (!h) return {};
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& s = _slots[slot];
    s.h = h;
    s.owner = &owner;
    s.live = true;
    s.stopRequested = false;
    s.prevOfOwner = UINT32_MAX;
    // New routines go to the head of the owner's list: starting slot 0 and then slot 1 gives 1, 0.
    s.nextOfOwner = owner._firstRoutine;
    if (owner._firstRoutine != UINT32_MAX) _slots[owner._firstRoutine].prevOfOwner = slot;
    owner._firstRoutine = slot;
    // Must be set before the first Resume, because await_suspend reads it to file the wait.
    h.promise().slot = slot;
    ++_running;
    // Taken before Resume, which may grow the table and leave s dangling. If the routine ends in
    // its first step, Free has raised the generation and the returned handle is already stale.
    const RoutineHandle handle{slot, s.generation};
    Resume(slot);  // the first step runs inside the starting call
    return handle;
}

void RoutineScheduler::Resume(uint32_t slot) {
    Slot* s = &_slots[slot];
    // While this is set, Stop only leaves a request, since a coroutine must not be destroyed while
    // it is executing.
    s->resuming = true;
    Routine::Handle h = s->h;
    h.resume();
    s = &_slots[slot];  // the table may have grown while the routine ran
    s->resuming = false;
    if (h.done() || s->stopRequested) Free(slot);
}

void RoutineScheduler::Unlink(uint32_t slot) noexcept {
    Slot& s = _slots[slot];
    // No predecessor means this slot is the head, so the owner's own link has to move on.
    if (s.prevOfOwner != UINT32_MAX)
        _slots[s.prevOfOwner].nextOfOwner = s.nextOfOwner;
    else if (s.owner)
        s.owner->_firstRoutine = s.nextOfOwner;
    if (s.nextOfOwner != UINT32_MAX) _slots[s.nextOfOwner].prevOfOwner = s.prevOfOwner;
    s.prevOfOwner = s.nextOfOwner = UINT32_MAX;
    s.owner = nullptr;
}

void RoutineScheduler::Free(uint32_t slot) noexcept {
    Slot& s = _slots[slot];
    if (!s.live) return;
    Unlink(slot);
    s.live = false;
    ++s.generation;  // waits and handles naming the old generation turn stale
    // Copied out because destroy() may run code that starts a routine, reusing this slot or moving
    // the table.
    Routine::Handle h = s.h;
    s.h = nullptr;
    --_running;
    _free.push_back(slot);
    h.destroy();  // may run destructors of captured callbacks; the slot is already released
}

void RoutineScheduler::Stop(RoutineHandle handle) noexcept {
    if (!IsRunning(handle)) return;
    Slot& s = _slots[handle.slot];
    if (s.resuming) {
        s.stopRequested = true;  // freed when it suspends
        return;
    }
    Free(handle.slot);
}

void RoutineScheduler::StopAll(Component& owner) noexcept {
    uint32_t slot = owner._firstRoutine;
    while (slot != UINT32_MAX) {
        // Read before Stop, which may free the slot and reset its links.
        const uint32_t next = _slots[slot].nextOfOwner;
        Stop({slot, _slots[slot].generation});
        slot = next;
    }
}

// A routine asked to stop counts as ended even before its slot is freed. After Free, a handle {3,
// 1} faces generation 2 in slot 3, so it stays false when another routine takes that slot.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const noexcept {
    if (!handle || handle.slot >= _slots.size()) return false;
    const Slot& s = _slots[handle.slot];
    return s.live && !s.stopRequested && s.generation == handle.generation;
}

void RoutineScheduler::Register(uint32_t slot, YieldInstruction y) {
    Wait w{slot, _slots[slot].generation, y.kind, Time::FrameCount(), 0.0, nullptr};
    switch (y.kind) {
        // Scaled time: a 2 s wait filed at time 3.0 wakes at 5.0, and stands still while timeScale
        // is 0. RealSeconds below keeps counting.
        case YieldInstruction::Kind::Seconds: w.wakeTime = Time::s.time + y.seconds; break;
        case YieldInstruction::Kind::RealSeconds: w.wakeTime = Time::s.unscaledTime + y.seconds; break;
        case YieldInstruction::Kind::Condition: w.condition = std::move(y.condition); break;
        default: break;
    }
    switch (y.kind) {
        case YieldInstruction::Kind::EndOfFrame: _endWaits.push_back(std::move(w)); break;
        case YieldInstruction::Kind::FixedStep: _fixedWaits.push_back(std::move(w)); break;
        default: _frameWaits.push_back(std::move(w)); break;
    }
}

bool RoutineScheduler::Ready(const Wait& w) const {
    // A wait filed in frame 10 is first due in frame 11, even one of zero seconds.
    if (w.frame >= Time::FrameCount()) return false;  // never in the frame that started the wait
    switch (w.kind) {
        case YieldInstruction::Kind::Seconds: return Time::s.time + kTimeEpsilon >= w.wakeTime;
        case YieldInstruction::Kind::RealSeconds: return Time::s.unscaledTime + kTimeEpsilon >= w.wakeTime;
        case YieldInstruction::Kind::Condition: return !w.condition || !w.condition->KeepWaiting();
        default: return true;
    }
}

// Each pass walks the waits present when it began; waits registered by resumed routines land in
// the (emptied) list and are looked at in the next pass. Swapping keeps both buffers' capacity,
// so a steady frame allocates nothing.
void RoutineScheduler::ResumeFrameWaits() {
    _scratch.clear();
    _scratch.swap(_frameWaits);
    for (Wait& w : _scratch) {
        // Checked for each wait as its turn comes, since a routine resumed earlier in this pass
        // may have stopped this one. Testing it before Ready also keeps a stopped routine's
        // condition from being polled.
        if (!_slots[w.slot].live || _slots[w.slot].generation != w.generation) continue;
        if (Ready(w))
            Resume(w.slot);
        else
            _frameWaits.push_back(std::move(w));
    }
    _scratch.clear();
}

// Does not ask Ready, so the frame number plays no part: a routine that waits again here resumes
// after the next step, even within the same frame.
void RoutineScheduler::ResumeFixedWaits() {
    _scratch.clear();
    _scratch.swap(_fixedWaits);
    for (Wait& w : _scratch)
        if (_slots[w.slot].live && _slots[w.slot].generation == w.generation) Resume(w.slot);
    _scratch.clear();
}

// A wait filed earlier in the frame ends in that same frame; one filed during this pass goes into
// the emptied list and ends a frame later. All three passes share _scratch, so none may be started
// from inside another.
void RoutineScheduler::ResumeEndOfFrame() {
    _scratch.clear();
    _scratch.swap(_endWaits);
    for (Wait& w : _scratch)
        if (_slots[w.slot].live && _slots[w.slot].generation == w.generation) Resume(w.slot);
    _scratch.clear();
}

}  // namespace Rv
