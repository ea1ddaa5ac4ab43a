/*
 * Drives InputState by hand and checks the rules it keeps from frame to frame. BeginFrame() opens
 * a frame: it clears key edges, drops fingers that ended and turns the others Stationary with no
 * movement, and reports made after it belong to that frame. The last test goes through the static
 * Input functions, which read one shared InputState, so it resets that state before and after.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace Rv {
namespace {

TEST(InputState, KeyEdgesLastOneFrameAndHoldingKeepsTheKeyDown) {
    InputState s;
    s.BeginFrame();
    s.PressKey(KeyCode::Space);
    s.PressKey(KeyCode::Space);  // a repeat is not a second edge
    EXPECT_TRUE(s.KeyDown(KeyCode::Space));
    EXPECT_TRUE(s.Key(KeyCode::Space));
    s.BeginFrame();
    EXPECT_FALSE(s.KeyDown(KeyCode::Space));
    EXPECT_TRUE(s.Key(KeyCode::Space));
    s.ReleaseKey(KeyCode::Space);
    EXPECT_TRUE(s.KeyUp(KeyCode::Space));
    EXPECT_FALSE(s.Key(KeyCode::Space));
    s.BeginFrame();
    s.ReleaseKey(KeyCode::Space);
    EXPECT_FALSE(s.KeyUp(KeyCode::Space)) << "releasing a key that is up is no edge";
}

TEST(InputState, AFingerBeginsMovesStaysAndIsGoneTheFrameAfterItEnds) {
    InputState s;
    s.BeginFrame();
    s.SetTouch(3, {10, 10}, TouchPhase::Moved);
    EXPECT_TRUE(s.Touches().empty()) << "a finger must begin before it moves";
    s.SetTouch(3, {10, 10}, TouchPhase::Began);
    s.SetTouch(3, {14, 10}, TouchPhase::Moved);
    ASSERT_EQ(s.Touches().size(), 1u);
    EXPECT_EQ(s.Touches()[0].phase, TouchPhase::Began) << "began this frame, whatever came after";
    // The move still counts in the frame the finger began: 14 - 10 = 4.
    EXPECT_EQ(s.Touches()[0].deltaPosition, glm::vec2(4, 0));

    s.BeginFrame();
    EXPECT_EQ(s.Touches()[0].phase, TouchPhase::Stationary) << "not reported: it stays where it is";
    EXPECT_EQ(s.Touches()[0].deltaPosition, glm::vec2(0, 0));
    // From y 10 to 20 to 30: the delta covers the whole frame, so it is 20 and not the last step
    // of 10.
    s.SetTouch(3, {14, 20}, TouchPhase::Moved);
    s.SetTouch(3, {14, 30}, TouchPhase::Moved);
    EXPECT_EQ(s.Touches()[0].deltaPosition, glm::vec2(0, 20)) << "moves within a frame add up";

    s.BeginFrame();
    // An ended finger stays in the list for this one frame, so that readers can see it end before
    // BeginFrame() drops it.
    s.SetTouch(3, {14, 30}, TouchPhase::Ended);
    EXPECT_EQ(s.Touches()[0].phase, TouchPhase::Ended);
    s.BeginFrame();
    EXPECT_TRUE(s.Touches().empty());
}

TEST(InputState, EveryKeyNameReadsBackAsItsKey) {
    // Walks the codes as integers, so a key added before Count is covered without a change here.
    // If two keys shared a name, one of them would fail to read back.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(KeyCodeFromName(EnumName(key)), key) << EnumName(key);
    }
    // None reads back as itself and is also the answer for text that names no key.
    EXPECT_EQ(KeyCodeFromName("None"), KeyCode::None);
    EXPECT_EQ(KeyCodeFromName("escape"), KeyCode::None) << "names are exact";
    EXPECT_EQ(KeyCodeFromName(""), KeyCode::None);
}

TEST(Input, TheMouseIsFingerZero) {
    InputState& s = Input::State();
    s = InputState{};
    s.BeginFrame();
    s.SetTouch(1, {50, 50}, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "another finger is not the mouse";
    s.SetTouch(0, {7, 9}, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(7, 9));
    s.BeginFrame();
    // The finger moves as it ends, and this last position is the one kept once it is gone.
    s.SetTouch(0, {8, 9}, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(8, 9));
    s.BeginFrame();
    // The first of the two calls drops the ended finger; the second shows that the position
    // outlasts a further frame.
    s.BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(8, 9)) << "with no finger, the last place it was";
    s = InputState{};
}

}  // namespace
}  // namespace Rv
