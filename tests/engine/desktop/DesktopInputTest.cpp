// The mouse and keyboard mapping, fed synthetic SDL events (no window or SDL start needed).
#include "engine/desktop/DesktopInput.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace Rv {
namespace {

// Starts from a zeroed event, so a field a test does not name reads as 0. Coordinates are SDL's:
// window units with y growing downwards from the top edge.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Only the keycode and the repeat flag are filled in and the scancode stays 0, so the mapping has
// to work from `sym` alone.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Null means the finger is not in the list, which is how the tests check that no touch was made.
// The pointer refers to the entry in the state, so tests fetch it again after each step.
const Touch* Finger(const InputState& s, int id) {
    for (const Touch& t : s.Touches())
        if (t.fingerId == id) return &t;
    return nullptr;
}

// The mapper remembers what is held down from one event to the next, while the state collects the
// results of one frame. A test feeds events, checks the state, then calls Next() before the
// following frame's events; without it, phases and per-frame values of two frames would mix.
class DesktopInputTest : public ::testing::Test {
protected:
    // With no scale given, one window unit is one pixel, so a y from the top becomes 960 - y from
    // the bottom.
    void SetUp() override { mapper.SetWindowSize(540, 960); }
    void Next() { state.BeginFrame(); }
    DesktopInput mapper;
    InputState state;
};

TEST_F(DesktopInputTest, LeftButtonIsFingerZeroWithBottomLeftOrigin) {
    // 60 from the top is 960 - 60 = 900 from the bottom.
    mapper.Handle(Button(SDL_MOUSEBUTTONDOWN, 100, 60), state);
    const Touch* t = Finger(state, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->position, glm::vec2(100.0f, 900.0f));

    Next();
    mapper.Handle(Motion(120, 60), state);
    ASSERT_NE(Finger(state, 0), nullptr);
    EXPECT_EQ(Finger(state, 0)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(state, 0)->deltaPosition, glm::vec2(20.0f, 0.0f));

    Next();
    mapper.Handle(Button(SDL_MOUSEBUTTONUP, 120, 60), state);
    EXPECT_EQ(Finger(state, 0)->phase, TouchPhase::Ended);
    // An ended touch stays listed for the frame it ended in, so readers can see the Ended phase;
    // the next BeginFrame drops it.
    Next();
    EXPECT_TRUE(state.Touches().empty());
}

TEST_F(DesktopInputTest, MotionWithoutButtonAndOtherButtonsMakeNoTouch) {
    mapper.Handle(Motion(10, 10), state);
    mapper.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), state);
    EXPECT_TRUE(state.Touches().empty());
}

TEST_F(DesktopInputTest, PixelScaleMapsWindowUnitsToPixels) {
    // Both axes scale after the flip: x is 10 * 2 = 20 and y is (960 - 0) * 2 = 1920.
    mapper.SetWindowSize(540, 960, 2.0f);
    mapper.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 0), state);
    EXPECT_EQ(Finger(state, 0)->position, glm::vec2(20.0f, 1920.0f));
}

TEST_F(DesktopInputTest, ShiftDragAddsSecondFingerMirroredAboutPressPoint) {
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_LSHIFT), state);
    mapper.Handle(Button(SDL_MOUSEBUTTONDOWN, 270, 480), state);  // (270, 480) from the bottom too
    EXPECT_EQ(Finger(state, 1), nullptr);  // not on top of finger 0 yet

    Next();
    // The second finger sits at twice the press point minus the first finger: (540 - 300, 960 -
    // 520) = (240, 440). It begins here because the two fingers are now apart.
    mapper.Handle(Motion(300, 440), state);  // (300, 520)
    const Touch* second = Finger(state, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->phase, TouchPhase::Began);
    EXPECT_EQ(second->position, glm::vec2(240.0f, 440.0f));
    EXPECT_TRUE(mapper.SecondFingerDown());

    Next();
    // The mirror point is still the original press, not the last position: 2 * 270 - 330 = 210,
    // and y stays at 480.
    mapper.Handle(Motion(330, 480), state);  // (330, 480): a twist
    EXPECT_EQ(Finger(state, 1)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(state, 1)->position, glm::vec2(210.0f, 480.0f));

    // Letting go of Shift lifts the second finger; the first stays down.
    Next();
    // The key event alone must end the finger, as no mouse motion follows it in this frame.
    mapper.Handle(Key(SDL_KEYUP, SDLK_LSHIFT), state);
    EXPECT_EQ(Finger(state, 1)->phase, TouchPhase::Ended);
    EXPECT_NE(Finger(state, 0)->phase, TouchPhase::Ended);
    EXPECT_FALSE(mapper.SecondFingerDown());
}

// Here Shift is the right-hand key and goes down after the button, so neither the side nor the
// order of the two presses may matter.
TEST_F(DesktopInputTest, ReleasingTheButtonEndsBothFingers) {
    mapper.Handle(Button(SDL_MOUSEBUTTONDOWN, 270, 480), state);
    Next();
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_RSHIFT), state);
    mapper.Handle(Motion(200, 480), state);
    ASSERT_NE(Finger(state, 1), nullptr);
    Next();
    // Shift is still held, so the second finger has to end because of the button and in the same
    // frame as the first.
    mapper.Handle(Button(SDL_MOUSEBUTTONUP, 200, 480), state);
    EXPECT_EQ(Finger(state, 0)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(state, 1)->phase, TouchPhase::Ended);
    Next();
    EXPECT_TRUE(state.Touches().empty());
}

TEST_F(DesktopInputTest, WheelAddsToTheScrollDelta) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    mapper.Handle(e, state);
    // Two notches in one frame add up to 2 instead of the later one replacing the earlier. The
    // flipped event below has its sign turned round, giving 2 - 1 = 1, and a new frame starts from
    // zero.
    mapper.Handle(e, state);
    EXPECT_EQ(state.mouseScrollDelta, glm::vec2(0.0f, 2.0f));
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    mapper.Handle(e, state);
    EXPECT_EQ(state.mouseScrollDelta, glm::vec2(0.0f, 1.0f));
    Next();
    EXPECT_EQ(state.mouseScrollDelta, glm::vec2(0.0f));
}

TEST_F(DesktopInputTest, KeysPassThroughAndRepeatsAreNoNewPress) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    for (const Case c : {Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_LEFT, KeyCode::LeftArrow},
                         Case{SDLK_UP, KeyCode::UpArrow}, Case{SDLK_n, KeyCode::N}, Case{SDLK_LCTRL, KeyCode::LeftControl},
                         Case{SDLK_7, KeyCode::Alpha7}, Case{SDLK_F5, KeyCode::F5}, Case{SDLK_RETURN, KeyCode::Return},
                         // the games' keys
                         Case{SDLK_SPACE, KeyCode::Space}, Case{SDLK_RIGHT, KeyCode::RightArrow},
                         Case{SDLK_KP_ENTER, KeyCode::Return}}) {
        SCOPED_TRACE(EnumName(c.key));
        EXPECT_EQ(KeyCodeFromSdl(c.sym), c.key);
        // A fresh state for each case keeps one key's flags from leaking into the next; the mapper
        // is shared.
        InputState s;
        mapper.Handle(Key(SDL_KEYDOWN, c.sym), s);
        EXPECT_TRUE(s.KeyDown(c.key));
        s.BeginFrame();
        // KeyDown holds only for the frame of the first press. An auto-repeat must not raise it
        // again, or holding a key would act as many presses, yet Key still reports it as held.
        mapper.Handle(Key(SDL_KEYDOWN, c.sym, true), s);
        EXPECT_FALSE(s.KeyDown(c.key));
        EXPECT_TRUE(s.Key(c.key));
        mapper.Handle(Key(SDL_KEYUP, c.sym), s);
        EXPECT_TRUE(s.KeyUp(c.key));
        EXPECT_FALSE(s.Key(c.key));
    }
    // A key without a mapping gives None.
    EXPECT_EQ(KeyCodeFromSdl(SDLK_CAPSLOCK), KeyCode::None);
}

TEST_F(DesktopInputTest, TiltKeysMoveTheSensorsAndLevelOutWhenReleased) {
    // Untilted, gravity lies wholly along the device's negative y with length 1.
    mapper.UpdateSensors(1.0f / 60.0f, state);
    EXPECT_NEAR(state.acceleration.y, -1.0f, 1e-6f);

    mapper.Handle(Key(SDL_KEYDOWN, SDLK_l), state);  // roll right
    EXPECT_TRUE(state.KeyDown(KeyCode::L));          // still a key too
    // Half a second rolls the device 30 degrees, a rate of 60 degrees a second, and sideways
    // gravity becomes sin(30) = 0.5.
    mapper.UpdateSensors(0.5f, state);
    EXPECT_NEAR(mapper.Tilt().y, 30.0f, 1e-4f);
    EXPECT_NEAR(state.acceleration.x, 0.5f, 1e-4f);
    // Ten more steps would add 300 degrees, so only the limit can stop the roll.
    for (int i = 0; i < 10; ++i) mapper.UpdateSensors(0.5f, state);
    EXPECT_NEAR(mapper.Tilt().y, DesktopInput::kMaxTiltDegrees, 1e-4f);  // clamped

    mapper.Handle(Key(SDL_KEYUP, SDLK_l), state);
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_i), state);  // top away from the user
    // The axes move independently: the roll comes back from its limit to 30 while the pitch rises
    // from 0 to 30 in the same step.
    mapper.UpdateSensors(0.5f, state);
    EXPECT_NEAR(mapper.Tilt().y, 30.0f, 1e-4f);  // easing back
    EXPECT_NEAR(mapper.Tilt().x, 30.0f, 1e-4f);
    EXPECT_LT(state.acceleration.z, 0.0f);
    EXPECT_GT(std::abs(state.gyroAttitude.x), 0.1f);

    mapper.UpdateSensors(std::numeric_limits<float>::quiet_NaN(), state);  // a bad frame time moves nothing
    EXPECT_NEAR(mapper.Tilt().x, 30.0f, 1e-4f);
}

TEST_F(DesktopInputTest, WalkingKeysAndRightDragMoveTheDeviceLevelAroundTheRoom) {
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_w), state);
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_e), state);
    mapper.Handle(Button(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT), state);
    mapper.Handle(Motion(200, 100), state);  // 100 units right: a 30 degree turn
    EXPECT_TRUE(state.Touches().empty()) << "the right button is no finger";
    // Walking is speed times the seconds passed in, but the turn comes from pointer travel and is
    // not scaled by time. Taking it clears it, or one drag would go on turning the device.
    const DeviceMotion m = mapper.TakeDeviceMotion(0.5f);
    EXPECT_NEAR(m.move.z, DesktopInput::kWalkSpeed * 0.5f, 1e-6f);
    EXPECT_NEAR(m.move.y, DesktopInput::kWalkSpeed * 0.5f, 1e-6f);
    EXPECT_NEAR(m.turn.x, 30.0f, 1e-4f);
    EXPECT_EQ(mapper.TakeDeviceMotion(0.0f).turn, glm::vec2(0.0f)) << "a turn is taken once";

    // Looking 35 degrees down at the table, a step forward keeps the height; the turn is about up.
    Vector3 position(0.0f, 1.4f, 0.0f);
    Quaternion rotation = Euler(35.0f, 0.0f, 0.0f);
    // The turn applies before the step, so one unit forward ends at x = 1. Moving along the view
    // itself would sink by sin(35), about 0.57.
    StepDevicePose(position, rotation, DeviceMotion{{0.0f, 0.0f, 1.0f}, {90.0f, 0.0f}});
    EXPECT_NEAR(position.y, 1.4f, 1e-5f);
    EXPECT_NEAR(position.x, 1.0f, 1e-5f) << "after turning right the heading is +x";
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(forward.y, -std::sin(glm::radians(35.0f)), 1e-5f) << "the pitch stays";
    // 35 + 500 degrees is held at 85, just short of straight down, where the heading would be
    // lost.
    StepDevicePose(position, rotation, DeviceMotion{{}, {0.0f, 500.0f}});
    EXPECT_NEAR((rotation * glm::vec3(0.0f, 0.0f, 1.0f)).y, -std::sin(glm::radians(85.0f)), 1e-4f)
        << "never over the top";
    mapper.Handle(Button(SDL_MOUSEBUTTONUP, 200, 100, SDL_BUTTON_RIGHT), state);
    mapper.Handle(Motion(300, 100), state);
    EXPECT_EQ(mapper.TakeDeviceMotion(0.0f).turn, glm::vec2(0.0f)) << "no turn once the button is up";
}

}  // namespace
}  // namespace Rv
