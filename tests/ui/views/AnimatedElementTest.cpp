/*
 * Tests the life of an animated UI element: showing activates it and fades it in, hiding fades it
 * out and deactivates it. Panel and the test callbacks write to one shared trace, so each test can
 * check the order of callbacks and event connections. The fades span several frames unless the
 * immediate flag is set or the duration is zero, and input is blocked during a fade-in.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/UiFixture.h"
#include "ui/animators/UIElementAnimator.h"
#include "ui/views/UIAnimatedElement.h"

namespace {

using ::testing::ElementsAre;

// Records when its events are connected.
struct Panel : UIAnimatedElement {
    std::vector<std::string>* trace = nullptr;
    void AddEvents() override { trace->push_back("events on"); }
    void RemoveEvents() override { trace->push_back("events off"); }
};

struct ZeroFadeAnimator : UIElementAnimator {
    // The duration is set after the base initialization, so nothing done there can overwrite it.
    void Initialize() override {
        UIElementAnimator::Initialize();
        _fadeInDuration = 0.0f;
    }
};

class AnimatedElement : public Rv::Testing::UiFixture {
protected:
    template <class A = UIElementAnimator>
    Panel& MakePanel() {
        Rv::GameObject& go = Make("panel", &canvasObject->GetTransform());
        // Starts inactive, so Show itself has to activate the object.
        go.SetActive(false);
        go.AddComponent<A>();
        // The trace is set in the initializer because the event overrides use the pointer without
        // a null check.
        auto* p = go.AddComponent<Panel>([this](Panel& panel) { panel.trace = &trace; });
        return *p;
    }
    std::vector<std::string> trace;
    std::vector<float> progress;
};

TEST_F(AnimatedElement, FadeInBlocksInputThenConnectsEventsAndCallsBack) {
    Panel& panel = MakePanel();
    panel.Show([this] { trace.push_back("shown"); }, false);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_TRUE(panel.IsVisible());
    panel.AttachedAnimator()->onFadeInUpdate.Subscribe([this](float t) { progress.push_back(t); });
    EXPECT_TRUE(events->IsInputBlocked());
    Rv::Time::SetTimeScale(0.0f);  // fades run in real time
    Seconds(0.6);
    // The callback runs before the events are connected, so code in it cannot yet count on them.
    EXPECT_THAT(trace, ElementsAre("shown", "events on"));
    EXPECT_FALSE(events->IsInputBlocked());
    ASSERT_FALSE(progress.empty());
    // Exact equality: the last update must land on 1, neither short of it nor past it.
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(AnimatedElement, ZeroDurationCompletesInsideTheCall) {
    Panel& panel = MakePanel<ZeroFadeAnimator>();
    panel.Show([this] { trace.push_back("shown"); }, false);
    EXPECT_THAT(trace, ElementsAre("shown", "events on"));
}

TEST_F(AnimatedElement, ShowingAVisibleElementOnlyRefreshes) {
    Panel& panel = MakePanel();
    panel.Show(nullptr, true);
    trace.clear();
    panel.Show([this] { trace.push_back("shown again"); }, false);
    // Long enough for a fade to finish, so an empty trace proves the second callback is dropped,
    // not just late.
    Seconds(1.0);
    EXPECT_TRUE(trace.empty());
}

TEST_F(AnimatedElement, HideFadesOutThenDeactivates) {
    Panel& panel = MakePanel();
    panel.Show(nullptr, true);
    trace.clear();
    panel.Hide([this] { trace.push_back("hidden"); }, false);
    EXPECT_THAT(trace, ElementsAre("events off"));
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    Seconds(0.4);
    // Events go off when the hide starts and again as the element deactivates: removal is idempotent.
    EXPECT_THAT(trace, ElementsAre("events off", "events off", "hidden"));
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel.IsVisible());
}

TEST_F(AnimatedElement, HidingANeverShownElementOnlyDeactivatesIt) {
    Panel& panel = MakePanel();
    panel.GetGameObject().SetActive(true);
    panel.Hide([this] { trace.push_back("hidden"); }, false);
    // The element never connected its events, so there is no "events off" here, and the callback
    // runs without waiting for a fade.
    EXPECT_THAT(trace, ElementsAre("hidden"));
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
}

TEST_F(AnimatedElement, DisablingAnAnimatorMidFadeGivesInputBack) {
    Panel& panel = MakePanel();
    panel.Show(nullptr, false);
    // Three frames are 0.05 s, still inside the fade-in.
    Frames(3);
    EXPECT_TRUE(events->IsInputBlocked());
    // The fade can no longer finish once the object is off, so the animator has to lift the input
    // block as it is disabled, or the UI would stay dead.
    panel.GetGameObject().SetActive(false);
    EXPECT_FALSE(events->IsInputBlocked());
}

}  // namespace
