/*
 * Feeds queued touches and key presses to GlobalInput and compares the events it raises with an
 * exact, ordered list. The fixture turns each gesture event into a short text such as
 * down(500,500), so a missing, extra or misplaced event fails the comparison. Touch steps run one
 * frame each, which lets the tests place movement, waiting and lifting on separate frames. The
 * remaining tests check the snapping of swipe directions, the pixel thresholds and the removal of
 * subscribers.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "input/GlobalInput.h"
#include "tests/support/UiFixture.h"

namespace Tenvar {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Gestures : public Rv::Testing::UiFixture {
protected:
    Gestures() {
        input = Make("hub").AddComponent<GlobalInput>();
        // Makes a handler that remembers its event name. Coordinates are cut to whole numbers,
        // which keeps the expected texts short.
        auto rec = [this](const char* name) {
            return [this, name](glm::vec2 v) {
                events.push_back(Rv::Str(name, "(", static_cast<int>(v.x), ",", static_cast<int>(v.y), ")"));
            };
        };
        input->onFingerDown.Subscribe(rec("down"));
        input->onFingerUp.Subscribe(rec("up"));
        input->onTap.Subscribe(rec("tap"));
        input->onSwipeBegin.Subscribe(rec("swipeBegin"));
        input->onSwipeProcess.Subscribe(rec("swipe"));
        input->onSwipeInDirectionProcess.Subscribe(rec("dir"));
        input->onSwipeEnd.Subscribe(rec("swipeEnd"));
        input->onSwipeInDirection.Subscribe(rec("swipeDir"));
        input->onFingerHold.Subscribe(rec("hold"));
        input->onFingerHoldEnd.Subscribe(rec("holdEnd"));
        input->OnEscapePressed.Subscribe([this] { events.push_back("escape"); });
    }
    using UiFixture::Touch;
    // The using-declaration above keeps the inherited Touch visible beside this overload. Each
    // call runs a frame, so touches that must share a frame are queued on the platform directly.
    void Touch(int finger, glm::vec2 p, Rv::TouchPhase phase) {
        platform.QueueTouch(finger, p, phase);
        Frame();
    }
    GlobalInput* input = nullptr;
    // Hides the inherited member of the same name, so in these tests it means the recorded texts.
    std::vector<std::string> events;
};

// Moves of 5 and 3 pixels stay below the limits of 10.8 and 19.2, so no swipe begins. The
// finger-up event comes before the tap, and both carry the last position.
TEST_F(Gestures, QuickTouchIsATap) {
    Touch(0, {500, 500}, Rv::TouchPhase::Began);
    Touch(0, {505, 503}, Rv::TouchPhase::Moved);  // within 1 % of each side
    Touch(0, {505, 503}, Rv::TouchPhase::Ended);
    EXPECT_THAT(events, ElementsAre("down(500,500)", "up(505,503)", "tap(505,503)"));
}

TEST_F(Gestures, CancelledTouchLiftsTheFingerWithoutATap) {
    Touch(0, {500, 500}, Rv::TouchPhase::Began);
    Touch(0, {500, 500}, Rv::TouchPhase::Canceled);
    EXPECT_THAT(events, ElementsAre("down(500,500)", "up(500,500)"));
    EXPECT_EQ(GlobalInput::GetDeviceTouch0Position(), glm::vec2(500, 500)) << "the last known position";
}

// With the time scale at zero, the hold can only come from a clock that ignores scaling. Once a
// hold has been raised, lifting the finger gives holdEnd in place of up and tap.
TEST_F(Gestures, StillTouchBecomesAHoldEvenWhilePaused) {
    Rv::Time::SetTimeScale(0.0f);
    Touch(0, {300, 300}, Rv::TouchPhase::Began);
    Frames(17);  // 17/60 s: not yet the 0.3 s timeout
    EXPECT_THAT(events, ElementsAre("down(300,300)"));
    // Now 19 frames have passed, about 0.317 s, which crosses the timeout.
    Frames(2);
    Touch(0, {300, 300}, Rv::TouchPhase::Ended);
    EXPECT_THAT(events, ElementsAre("down(300,300)", "hold(300,300)", "holdEnd(300,300)"));
}

TEST_F(Gestures, TouchOverUiNeverHolds) {
    // Canvas positions count from the centre and touches from the corner, hence the subtraction.
    MakeImage("button", *canvasObject, {200, 200}, glm::vec2(300, 300) - kCentre);
    Touch(0, {300, 300}, Rv::TouchPhase::Began);
    // 40 frames are about 0.67 s, well past the hold timeout, yet the touch still ends as a tap.
    Frames(40);
    Touch(0, {300, 300}, Rv::TouchPhase::Ended);
    EXPECT_TRUE(input->IsPointerOverUIObject());
    EXPECT_THAT(events, ElementsAre("down(300,300)", "up(300,300)", "tap(300,300)"));
}

// The frame that begins the swipe raises no progress event. Each later moved frame raises a
// position and then a direction, and the end does the same without a plain finger-up.
TEST_F(Gestures, SwipeRightRaisesBeginThenProgressOnMovedFramesThenDirection) {
    Touch(0, {100, 500}, Rv::TouchPhase::Began);
    Touch(0, {150, 500}, Rv::TouchPhase::Moved);   // past 1 % of 1080: begins
    Touch(0, {200, 502}, Rv::TouchPhase::Moved);
    Frame();                                        // no movement: nothing
    Touch(0, {316, 502}, Rv::TouchPhase::Moved);
    Touch(0, {316, 502}, Rv::TouchPhase::Ended);
    EXPECT_THAT(events, ElementsAre("down(100,500)", "swipeBegin(150,500)", "swipe(200,502)", "dir(1,0)",
                                    "swipe(316,502)", "dir(1,0)", "swipeEnd(316,502)", "swipeDir(1,0)"));
}

struct DirCase {
    glm::vec2 v;
    glm::vec2 expected;
};

class SwipeDir : public ::testing::TestWithParam<DirCase> {};

TEST_P(SwipeDir, SnapsWithinThirtyDegreesOfAnAxis) {
    EXPECT_EQ(GlobalInput::GetSwipeDir(GetParam().v), GetParam().expected);
}

// The pair 0.4, 0.9165 lies about 24 degrees off the vertical and snaps to it. The diagonal is 45
// degrees from both axes, so it gives zero, as does the zero vector.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeDir,
                         ::testing::Values(DirCase{{0, 1}, {0, 1}}, DirCase{{0, -1}, {0, -1}}, DirCase{{-1, 0}, {-1, 0}},
                                           DirCase{{1, 0}, {1, 0}}, DirCase{{0.7071f, 0.7071f}, {0, 0}},
                                           DirCase{{0.4f, 0.9165f}, {0, 1}}, DirCase{{0.9165f, -0.4f}, {1, 0}},
                                           DirCase{{0, 0}, {0, 0}}));

TEST_F(Gestures, SecondFingerSuspendsUntilAllAreLifted) {
    Touch(0, {100, 500}, Rv::TouchPhase::Began);
    Touch(0, {200, 500}, Rv::TouchPhase::Moved);
    // Queued without a frame of its own, so this move arrives together with the second finger and
    // must raise no progress.
    platform.QueueTouch(0, {220, 500}, Rv::TouchPhase::Moved);
    Touch(1, {600, 600}, Rv::TouchPhase::Began);
    Touch(1, {600, 600}, Rv::TouchPhase::Ended);  // one finger left: still suspended
    Touch(0, {300, 500}, Rv::TouchPhase::Moved);
    Touch(0, {300, 500}, Rv::TouchPhase::Ended);
    // The interrupted swipe gets no swipeEnd, so a listener cannot count on one for every
    // swipeBegin.
    EXPECT_THAT(events, ElementsAre("down(100,500)", "swipeBegin(200,500)"));
    events.clear();
    Touch(0, {400, 400}, Rv::TouchPhase::Began);
    Touch(0, {400, 400}, Rv::TouchPhase::Ended);
    EXPECT_THAT(events, ElementsAre("down(400,400)", "up(400,400)", "tap(400,400)"))
        << "the interrupted swipe does not leak into the next touch";
}

TEST_F(Gestures, EscapeKeyUnlessDisabled) {
    platform.QueueKeyDown(Rv::KeyCode::Escape);
    Frame();
    Frame();  // held: no second raise
    platform.QueueKeyUp(Rv::KeyCode::Escape);
    // Set before the second press, so the single recorded escape belongs to the first one.
    input->_disableEscapeButton = true;
    platform.QueueKeyDown(Rv::KeyCode::Escape);
    Frame();
    EXPECT_THAT(events, ElementsAre("escape"));
}

// The limits start as shares of the screen and become pixels: 1 % of 1080 is 10.8 and 1 % of 1920
// is 19.2. A repeated Initialize must not multiply them by the screen size again.
TEST_F(Gestures, ThresholdsConvertOnce) {
    const float before = input->_swipeBeginHorizontalTreshold;
    input->Initialize();
    EXPECT_EQ(input->_swipeBeginHorizontalTreshold, before);
    EXPECT_FLOAT_EQ(before, 10.8f);
    EXPECT_FLOAT_EQ(input->_swipeBeginVerticalTreshold, 19.2f);
}

TEST_F(Gestures, ClearEventsDropsEverySubscriber) {
    input->ClearEvents();
    Touch(0, {1, 1}, Rv::TouchPhase::Began);
    Touch(0, {1, 1}, Rv::TouchPhase::Ended);
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace Tenvar
