/*
 * Starts coroutines on a host component and checks in which frame and phase their waits resume,
 * and what stops them. StartRoutine runs a routine up to its first wait; frames run by the fixture
 * then resume it. Most routines write a name and frame number to a trace, so an entry such as
 * "next resumed@2" gives both order and timing. Time scale, frame length and the owner's active
 * state are changed to show which waits and routines they affect.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

using ::testing::ElementsAre;

struct Host : Component {};

class Routines : public Testing::EngineFixture {
protected:
    Host& host = *Make("host").AddComponent<Host>();
    std::vector<std::string> trace;

    // Coroutine lambdas must not capture (their closure dies before the routine ends), so the
    // test routines are functions whose parameters live in the coroutine frame.
    static Routine UntilOpen(const bool* open, std::vector<std::string>* out) {
        // The lambda holds a copy of the pointer, so the test can flip the bool between frames and
        // the next poll sees it.
        co_await WaitUntil{[open] { return *open; }};
        out->push_back("opened");
    }
    static Routine StopsItself(Host* host, RoutineHandle* self, std::vector<std::string>* out) {
        co_await WaitForNextFrame{};
        // Stopping the running routine does not cut it off here: it goes on to its next suspension
        // and is not resumed after that.
        host->StopRoutine(*self);
        out->push_back("after stop, before suspend");
        co_await WaitForNextFrame{};
        out->push_back("never");
    }
    // The second wait begins during an end-of-frame phase, and must not be served by that same
    // phase.
    static Routine TwoEnds(std::vector<std::string>* out) {
        co_await WaitForEndOfFrame{};
        out->push_back("end1@" + std::to_string(Time::FrameCount()));
        co_await WaitForEndOfFrame{};
        out->push_back("end2@" + std::to_string(Time::FrameCount()));
    }
    static Routine Throws() {
        co_await WaitForNextFrame{};
        throw std::runtime_error("boom");
    }

    static Routine RecordsFrame(YieldInstruction y, int* resumedAt) {
        co_await y;
        *resumedAt = Time::FrameCount();
    }
    // A member coroutine that writes to trace through this, so the fixture must outlive it. The
    // name is taken by value and therefore lives in the coroutine frame across the wait.
    Routine Waits(YieldInstruction y, std::string name) {
        trace.push_back(name + "@" + std::to_string(Time::FrameCount()));
        co_await y;
        trace.push_back(name + " resumed@" + std::to_string(Time::FrameCount()));
    }
};

TEST_F(Routines, FirstStepRunsInsideStartAndEachWaitResumesInItsPhase) {
    Frame();  // frame 1
    host.StartRoutine(Waits(YieldInstruction::NextFrame(), "next"));
    host.StartRoutine(Waits(YieldInstruction::EndOfFrame(), "end"));
    host.StartRoutine(Waits(YieldInstruction::Seconds(0.05f), "secs"));
    EXPECT_THAT(trace, ElementsAre("next@1", "end@1", "secs@1"));
    Frames(3);  // 3 frames of 1/60 s reach 0.05 s at frame 4
    // next comes before end within frame 2 because end-of-frame waits resume later in the frame.
    EXPECT_THAT(trace, ElementsAre("next@1", "end@1", "secs@1", "next resumed@2", "end resumed@2",
                                   "secs resumed@4"));
}

// The window's frames are not 1/60 s: summed float frame times drift, yet a wait ends on the first
// frame whose time reaches its end, never one later.
TEST_F(Routines, TimedWaitsEndOnTheirFrameAtEveryFrameRate) {
    for (const int fps : {30, 50, 144}) {
        platform.SetFrameTime(1.0f / static_cast<float>(fps));
        const int start = Time::FrameCount();
        constexpr int kDurations = 600;  // 0.01 s to 6 s
        std::vector<int> resumedAt(kDurations, -1);
        for (int k = 1; k <= kDurations; ++k)
            host.StartRoutine(RecordsFrame(YieldInstruction::Seconds(static_cast<float>(k) / 100.0f), &resumedAt[k - 1]));
        // The longest wait, 6 s, needs fps * 6 frames; two more let a late resume be recorded with
        // its frame number instead of staying -1.
        Frames(fps * 6 + 2);
        int wrong = 0;
        for (int k = 1; k <= kDurations; ++k) {
            // Adding 99 before dividing by 100 rounds up in whole numbers, free of float drift. At
            // 30 fps, 0.05 s (k = 5) is 1.5 frames: (150 + 99) / 100 = 2. An exact fit adds
            // nothing: 1 s at 50 fps gives 5099 / 100 = 50.
            const int expected = start + (k * fps + 99) / 100;  // frames of 1/fps s until k/100 s have passed
            if (resumedAt[k - 1] == expected) continue;
            if (++wrong <= 3)
                ADD_FAILURE() << k / 100.0 << " s at " << fps << " fps: frame " << resumedAt[k - 1] - start
                              << " instead of " << expected - start;
        }
        EXPECT_EQ(wrong, 0) << fps << " fps";
    }
}

TEST_F(Routines, ScaledWaitsHoldWhilePausedAndRealTimeWaitsDoNot) {
    Time::SetTimeScale(0.0f);
    auto scaled = host.StartRoutine(Waits(YieldInstruction::Seconds(0.1f), "scaled"));
    host.StartRoutine(Waits(YieldInstruction::RealSeconds(0.1f), "real"));
    Frames(30);
    EXPECT_TRUE(scaled.IsRunning());
    // At 60 frames a second, 0.1 s of real time is 6 frames, while the scaled wait has made no
    // progress in 30.
    EXPECT_THAT(trace, ElementsAre("scaled@0", "real@0", "real resumed@6"));
    Time::SetTimeScale(1.0f);
    Frames(6);
    EXPECT_FALSE(scaled.IsRunning());
}

TEST_F(Routines, ZeroSecondWaitResumesInTheNextFrameNotTheCurrent) {
    host.StartRoutine(Waits(YieldInstruction::Seconds(0.0f), "zero"));
    EXPECT_THAT(trace, ElementsAre("zero@0"));
    Frame();
    EXPECT_THAT(trace, ElementsAre("zero@0", "zero resumed@1"));
}

TEST_F(Routines, FixedStepWaitResumesAfterAPhysicsStep) {
    host.StartRoutine(Waits(YieldInstruction::FixedStep(), "fixed"));
    Frame();  // 1/60 s: no 0.02 s step yet
    EXPECT_EQ(trace.size(), 1u);
    Frame();
    // Two frames add up to about 0.033 s, past the first 0.02 s step, so the wait ends in frame 2.
    EXPECT_THAT(trace, ElementsAre("fixed@0", "fixed resumed@2"));
}

TEST_F(Routines, ConditionIsPolledEachFrameUntilItHolds) {
    bool open = false;
    auto h = host.StartRoutine(UntilOpen(&open, &trace));
    Frames(5);
    EXPECT_TRUE(h.IsRunning());
    open = true;
    Frame();
    EXPECT_THAT(trace, ElementsAre("opened"));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, StaleHandleStopsNothingAndARoutineCanStopItself) {
    auto first = host.StartRoutine(Waits(YieldInstruction::NextFrame(), "a"));
    Frame();
    EXPECT_FALSE(first.IsRunning());
    auto second = host.StartRoutine(Waits(YieldInstruction::NextFrame(), "b"));
    // Both handles now name the same slot, so stopping through the old one must be told apart from
    // stopping the new routine.
    EXPECT_EQ(second.slot, first.slot) << "the slot is reused";
    host.StopRoutine(first);
    EXPECT_TRUE(second.IsRunning());

    // Declared first because the routine needs its address. The routine reads the handle only
    // after its first wait, by which time the assignment has happened.
    RoutineHandle self;
    self = host.StartRoutine(StopsItself(&host, &self, &trace));
    Frames(3);
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "never"), 0);
}

TEST_F(Routines, DeactivatingTheOwnerStopsItsRoutinesButDisablingDoesNot) {
    auto a = host.StartRoutine(Waits(YieldInstruction::Seconds(1.0f), "a"));
    host.SetEnabled(false);
    EXPECT_TRUE(a.IsRunning());
    host.GetGameObject().SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    // Starting on an inactive object yields an empty handle and a log line, and the routine's body
    // leaves no wait to resume.
    auto refused = host.StartRoutine(Waits(YieldInstruction::NextFrame(), "refused"));
    EXPECT_FALSE(refused);
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'host' is inactive!"));
}

TEST_F(Routines, EndOfFrameWaitStartedAtTheEndOfAFrameResumesAtTheNextEnd) {
    host.StartRoutine(TwoEnds(&trace));
    Frames(2);
    EXPECT_THAT(trace, ElementsAre("end1@1", "end2@2"));
}

TEST_F(Routines, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    auto h = host.StartRoutine(Throws());
    // The exception is thrown on resuming in this frame and must not escape from Frame().
    Frame();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains("Routine stopped by an exception: boom"));
}

}  // namespace
}  // namespace Rv
