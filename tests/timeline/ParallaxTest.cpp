/*
 * Checks the parallax background in two modes: an intro that runs on engine time and then calls
 * back, and a scroll value that moves the earth between two positions. The fixture builds a small
 * hierarchy and wires it to the component, and the tests then read the objects' active state,
 * enabled state and height.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"
#include "timeline/VizireZivizezoParallax.h"

namespace {

// Stands in for a tilt-following component.
class Tilt final : public Rv::Component {};

class Parallax : public Rv::Testing::EngineFixture {
protected:
    Parallax() {
        Rv::GameObject& root = Make("Parallax");
        earth = &Make("Earth", &root.GetTransform());
        Rv::GameObject& earthEnd = Make("EarthEnd", &root.GetTransform());
        // The earth starts at height 0, so an end at 10 makes its height ten times the share
        // scrolled.
        earthEnd.GetTransform().SetPosition({0, 10, 0});
        canvas = &Make("IntroCanvas", &root.GetTransform());
        tilt = Make("Tilt", &root.GetTransform()).AddComponent<Tilt>();
        parallax = root.AddComponent<VizireZivizezoParallax>([&](VizireZivizezoParallax& p) {
            p._earth = Rv::Ref<Rv::GameObject>(earth);
            p._earthEndPos = Rv::Ref<Rv::GameObject>(&earthEnd);
            p._canvas = Rv::Ref<Rv::GameObject>(canvas);
            p._parallaxBehaviours = {Rv::Ref<Rv::Component>(tilt)};
        });
        // The root starts inactive, so the first test can show that BeginIntro activates it.
        root.SetActive(false);
    }
    VizireZivizezoParallax* parallax = nullptr;
    Rv::GameObject* earth = nullptr;
    Rv::GameObject* canvas = nullptr;
    Rv::Component* tilt = nullptr;
};

TEST_F(Parallax, TheIntroShowsTheBackgroundPausesTheTiltAndCallsBackAfterFourSeconds) {
    int finished = 0;
    parallax->BeginIntro([&] { ++finished; });
    EXPECT_TRUE(parallax->GetGameObject().ActiveSelf());
    EXPECT_FALSE(tilt->Enabled());
    // 3.9 s and then 4.1 s bracket the four seconds with room for frame steps; the extra second at
    // the end shows that the callback does not repeat.
    Seconds(3.9);
    EXPECT_EQ(finished, 0);
    Seconds(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(tilt->Enabled());
    Seconds(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(Parallax, SkippingHidesTheOverlayAndTheEarthFollowsTheScroll) {
    parallax->GetGameObject().SetActive(true);
    parallax->SkipIntro();
    EXPECT_FALSE(canvas->ActiveSelf());
    parallax->OnTimelineScrollValueChange(1.0f);  // top: at the start
    EXPECT_FLOAT_EQ(earth->GetTransform().Position().y, 0.0f);
    // The scroll value runs from 1 at the top to 0 at the bottom, so 0.25 means three quarters of
    // the way: 0.75 * 10 = 7.5.
    parallax->OnTimelineScrollValueChange(0.25f);
    EXPECT_FLOAT_EQ(earth->GetTransform().Position().y, 7.5f);
    parallax->OnTimelineScrollValueChange(-3.0f);  // overscroll stays at the end
    EXPECT_FLOAT_EQ(earth->GetTransform().Position().y, 10.0f);
}

}  // namespace
