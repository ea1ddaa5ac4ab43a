/*
 * Checks the timed callbacks that run as routines on a component: progress over seconds or frames,
 * delays, fixed steps and repeated ticks. What matters is the exact frame of each call, so
 * callbacks are noted with the frame count and progress values are collected in order. Some tests
 * start a routine from inside an Update and others between frames, which changes whether the first
 * wait ends in the same frame. The expected numbers rest on a frame of 1/60 s unless a test sets
 * another.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/routines/BehaviourExtensions.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar::Extensions {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

// Runs an action once, from inside its Update, so routines start mid-frame as the app's do.
struct Starter : Rv::Component {
    std::function<void()> onUpdate;
    void Update() override {
        // The member is emptied before the call, so the action runs once, and it may set a new one
        // without that being wiped afterwards.
        if (auto f = std::exchange(onUpdate, nullptr)) f();
    }
};

class Routines : public Rv::Testing::EngineFixture {
protected:
    Starter& host = *Make("host").AddComponent<Starter>();
    std::vector<float> values;
    std::vector<std::string> calls;

    BehaviourExtensions::FloatAction Record() {
        return [this](float v) { values.push_back(v); };
    }
    // Adds the frame number to the text, so one comparison checks both that a callback ran and
    // when.
    BehaviourExtensions::Action Note(std::string what) {
        return [this, what] { calls.push_back(what + "@" + std::to_string(Rv::Time::FrameCount())); };
    }
    void StartInUpdate(std::function<void()> f) {
        host.onUpdate = std::move(f);
        Frame();
    }
};

TEST_F(Routines, TickForStartsAtZeroRisesBelowOneAndCompletesOnce) {
    Rv::RoutineHandle h;
    StartInUpdate([&] {
        h = BehaviourExtensions::TickFor(host, 0.05f, Record(), Note("done"));
        EXPECT_THAT(values, ElementsAre(0.0f)) << "the first update runs inside the call";
    });
    // Started during frame 1's update: progress 0 again at that frame's end, then one frame's
    // worth per frame (1/60 s of 0.05 s) until it would reach 1.
    EXPECT_THAT(values, ElementsAre(0.0f, 0.0f));
    // Runs past the completion in frame 4, so a second call or a value of 1 would show up.
    Frames(5);
    EXPECT_THAT(values, Pointwise(FloatNear(1e-4f), {0.0f, 0.0f, 1.0f / 3.0f, 2.0f / 3.0f}));
    EXPECT_THAT(calls, ElementsAre("done@4"));
    EXPECT_FALSE(h.IsRunning());
}

// Frame 0 in the note means that no frame has run: the completion comes before TickFor returns,
// and no progress value is reported.
TEST_F(Routines, ZeroOrNegativeDurationCompletesInsideTheCall) {
    for (float duration : {0.0f, -1.0f}) {
        calls.clear();
        values.clear();
        BehaviourExtensions::TickFor(host, duration, Record(), Note("done"));
        EXPECT_THAT(calls, ElementsAre("done@0")) << duration;
        EXPECT_TRUE(values.empty()) << duration;
    }
}

TEST_F(Routines, TickForHoldsAtZeroWhileTimeIsStopped) {
    Rv::Time::SetTimeScale(0.0f);
    BehaviourExtensions::TickFor(host, 0.1f, Record(), Note("done"));
    Frames(20);
    // One value from inside the call and one for each of the 20 frames.
    EXPECT_EQ(values.size(), 21u);
    EXPECT_THAT(values, ::testing::Each(0.0f));
    EXPECT_TRUE(calls.empty());
    Rv::Time::SetTimeScale(1.0f);
    Frames(7);  // time runs again from frame 21: 0.1 s reached at frame 26
    EXPECT_THAT(calls, ElementsAre("done@26"));
}

// Unlike a TickFor of zero length, a zero delay still waits, so callers can count on the callback
// not running inside the call.
TEST_F(Routines, DelayOfZeroCallsBackInALaterFrame) {
    StartInUpdate([&] {
        BehaviourExtensions::Delay(host, 0.0f, Note("delay"));
        EXPECT_TRUE(calls.empty());
    });
    EXPECT_TRUE(calls.empty()) << "not in the frame that started it";
    Frame();
    EXPECT_THAT(calls, ElementsAre("delay@2"));
}

TEST_F(Routines, DelayCountsScaledSeconds) {
    BehaviourExtensions::Delay(host, 0.5f, Note("delay"));
    // 0.5 s is 30 frames of 1/60 s, so after 29 it must still be waiting.
    Frames(29);
    EXPECT_TRUE(calls.empty());
    Frame();
    EXPECT_THAT(calls, ElementsAre("delay@30"));
}

TEST_F(Routines, TickForFramesCountsFramesWhateverTheTimeScale) {
    // The update action may be null; then just the completion is called.
    StartInUpdate([&] { BehaviourExtensions::TickForFrames(host, 1, nullptr, Note("deferred")); });
    EXPECT_THAT(calls, ElementsAre("deferred@1")) << "at the end of the same frame";

    calls.clear();
    Rv::Time::SetTimeScale(0.0f);
    BehaviourExtensions::TickForFrames(host, 3, Record(), Note("three"));
    Frames(3);
    // The values are frame numbers counted from 0, not a share of the whole.
    EXPECT_THAT(values, ElementsAre(0.0f, 1.0f, 2.0f));
    EXPECT_THAT(calls, ElementsAre("three@4"));

    calls.clear();
    BehaviourExtensions::TickForFrames(host, 0, Record(), Note("none"));
    EXPECT_THAT(calls, ElementsAre("none@4"));
}

TEST_F(Routines, StepAddsStepTimesFrameTimeAndCompletesOneWaitAfterReachingOne) {
    platform.SetFrameTime(1.0f / 30.0f);
    // Lets the new frame time take effect before the routine starts.
    Frame();
    StartInUpdate([&] { BehaviourExtensions::Step(host, 2.0f, Record(), Note("done")); });
    Frames(20);
    // A step of 2 per second over 1/30 s adds 1/15, so 15 values lead to 1. Unlike TickFor, the
    // first value is already one step and not 0.
    ASSERT_EQ(values.size(), 15u);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], (i + 1) / 15.0f, 1e-4f) << i;
    // Started in frame 2's update: the second value comes at that frame's end, the 15th (1.0) at
    // frame 15's end, and completion one wait later.
    EXPECT_THAT(calls, ElementsAre("done@16"));
}

TEST_F(Routines, KillRoutineStopsWithoutCompletingAndClearsTheHandle) {
    Rv::RoutineHandle empty;
    // An empty handle is accepted and stays empty.
    BehaviourExtensions::KillRoutine(host, empty);
    EXPECT_FALSE(empty);

    Rv::RoutineHandle h = BehaviourExtensions::TickFor(host, 0.1f, Record(), Note("done"));
    Frames(2);
    BehaviourExtensions::KillRoutine(host, h);
    EXPECT_FALSE(h);
    Frames(20);
    EXPECT_TRUE(calls.empty());
    // One value from the call and two from the frames before the kill; the 20 frames after it add
    // none.
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(Routines, DeactivatingTheOwnerMeansTheCallbackNeverRuns) {
    BehaviourExtensions::Delay(host, 0.1f, Note("delay"));
    Frames(2);
    host.GetGameObject().SetActive(false);
    // Activating the owner again does not resume the routine; it ended with the deactivation.
    host.GetGameObject().SetActive(true);
    Frames(20);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Routines, TickWithAStandardWaitDefaultsToOncePerSecond) {
    BehaviourExtensions::Tick(host, Note("tick"));
    // The wait comes before the first tick, so 2.5 s holds two ticks, and a third would be due at
    // frame 180.
    Seconds(2.5);
    EXPECT_THAT(calls, ElementsAre("tick@60", "tick@120"));
}

TEST_F(Routines, TickWithAnEmptyConditionRunsEveryFrame) {
    // The typed null pointer selects the overload that takes a condition; with nothing to wait
    // for, it ticks once per frame.
    BehaviourExtensions::Tick(host, Note("tick"), std::shared_ptr<Rv::CustomYieldInstruction>{});
    Frames(3);
    EXPECT_THAT(calls, ElementsAre("tick@1", "tick@2", "tick@3"));
}

TEST_F(Routines, StartingOnAnInactiveOwnerWarnsAndReturnsAnEmptyHandle) {
    host.GetGameObject().SetActive(false);
    // A duration of 0 would otherwise complete inside the call, so the empty list below shows that
    // an inactive owner stops even that.
    Rv::RoutineHandle h = BehaviourExtensions::TickFor(host, 0.0f, Record(), Note("done"));
    EXPECT_FALSE(h);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'host' is inactive!"));
}

}  // namespace
}  // namespace Tenvar::Extensions
