/*
 * Checks the parts that fit the interface to the device: the canvas match and insets taken from
 * the screen's shape, offsets that keep clear of the safe area, relays that pass a size from one
 * layout part to another, and parallax driven by the tilt. The shape tests only call functions
 * with a width and height. The others build objects, change a screen, size or input value, and run
 * frames so that the components react.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/platform/Application.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/UiFixture.h"
#include "ui/adaptors/LayoutRelays.h"
#include "ui/adaptors/Parallax.h"
#include "ui/adaptors/ScreenAdaptors.h"
#include "ui/controllers/CommonUI.h"
#include "ui/controllers/UIMasterController.h"

namespace {

TEST(ScreenShape, TheMatchFollowsTheShapeComparedInFloat) {
    struct Case {
        float w, h, match;
    };
    // 1080 / 1920 is 0.5625 and matches 1, while the slimmer 1080 / 2340, about 0.46, matches 0. A
    // width of zero would be the slimmest shape of all, yet it is expected to give 1, so it does
    // not follow the ratio.
    const std::vector<Case> cases = {{1080, 1920, 1.0f}, {1080, 2340, 0.0f}, {1536, 2048, 1.0f}, {1920, 1080, 1.0f},
                                     {0, 100, 1.0f}};
    for (const Case& c : cases) EXPECT_EQ(CanvasMatchForScreen(c.w, c.h), c.match) << c.w << " x " << c.h;
}

TEST(ScreenShape, SquatScreensGetTheWidestInsets) {
    EXPECT_FLOAT_EQ(OffsetByScreenRatio::Squatness(1080, 1920), 0.0f) << "9:16 keeps the default";
    EXPECT_FLOAT_EQ(OffsetByScreenRatio::Squatness(1536, 2048), 1.0f) << "3:4 takes the maximum";
    EXPECT_FLOAT_EQ(OffsetByScreenRatio::Squatness(1080, 2340), 0.0f);
    // The scale runs along height over width: 1.778 for 9:16, 1.333 for 3:4, and 1866.67 / 1200 =
    // 1.556 lies halfway. Measured as width over height, the same screen would come out near 0.43.
    EXPECT_NEAR(OffsetByScreenRatio::Squatness(1200, 1866.67f), 0.5f, 0.01f);
}

// A screen with a notch of 100 px at the top and a home bar of 50 px at the bottom, read through
// the common UI's safe-area rectangle as the app does.
class SafeArea : public Rv::Testing::UiFixture {
protected:
    SafeArea() {
        UIMasterController::ResetInstance();
        Rv::GameObject& common = MakeCanvas("CommonUI", 100);
        safe = &MakeRect("SafeArea", common, {0, 0});
        safe->SetAnchors({0, 0}, {1, 1});
        common.AddComponent<CommonUI>([&](CommonUI& ui) {
            ui._safeAreaRect = Rv::Ref<Rv::RectTransform>(safe);
            ui._screenSizeDeltaCanvas = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(common));
        });
        SetScreen(1080, 1920, Rv::ScreenOrientation::Portrait);
    }
    ~SafeArea() override { UIMasterController::ResetInstance(); }
    // In portrait the safe area leaves out 96 at the top and 48 at the bottom, so a height of 1920
    // keeps 1776 from y = 48; in landscape the same strips lie left and right. ApplySafeArea comes
    // last, so that it works from the new values together.
    void SetScreen(int w, int h, Rv::ScreenOrientation o) {
        Rv::Screen::SetResolution(w, h);
        Rv::Application::s.safeArea = o == Rv::ScreenOrientation::Portrait
                                          ? Rv::Rect{0.0f, 48.0f, static_cast<float>(w), static_cast<float>(h) - 144.0f}
                                          : Rv::Rect{96.0f, 0.0f, static_cast<float>(w) - 144.0f, static_cast<float>(h)};
        Rv::Screen::SetOrientation(o);
        CommonUI::Instance()->ApplySafeArea();
    }
    Rv::RectTransform& Bar(SafeAreaRectTransformOffset::Edge edge, Rv::ScreenOrientation target) {
        Rv::RectTransform& rt = MakeRect("Bar", *canvasObject, {0, 0});
        rt.SetAnchors({0, 0}, {1, 1});
        // These resting offsets are set before the component is added, since they are what it has
        // to shift and later restore. Four different numbers show up a mix-up of edges or axes.
        rt.SetOffsetMin({10, 20});
        rt.SetOffsetMax({-30, -40});
        rt.GetGameObject().AddComponent<SafeAreaRectTransformOffset>([&](SafeAreaRectTransformOffset& s) {
            s._targetEdge = edge;
            s._targetOrientation = target;
        });
        Frame();
        return rt;
    }
    Rv::RectTransform* safe = nullptr;
};

TEST_F(SafeArea, EachEdgeMovesClearInItsOrientationAndBackOutsideIt) {
    using Edge = SafeAreaRectTransformOffset::Edge;
    using O = Rv::ScreenOrientation;
    ASSERT_FLOAT_EQ(UIMasterController::SafeAreaTopOffset(), -96.0f);
    ASSERT_FLOAT_EQ(UIMasterController::SafeAreaBottomOffset(), -48.0f);
    struct Case {
        const char* what;
        Edge edge;
        O target;
        glm::vec2 min, max;  // in the target orientation
    };
    // The top offset adds to the upper edge, -40 - 96 = -136, and the bottom offset is taken from
    // the lower edge, 20 + 48 = 68. The other edges keep their resting values.
    const std::vector<Case> cases = {
        {"top, portrait: below the notch", Edge::TOP, O::Portrait, {10, 20}, {-30, -136}},
        {"bottom, portrait: above the home bar", Edge::BOTTOM, O::Portrait, {10, 68}, {-30, -40}},
    };
    for (const Case& c : cases) {
        SetScreen(c.target == O::Portrait ? 1080 : 1920, c.target == O::Portrait ? 1920 : 1080, c.target);
        Rv::RectTransform& bar = Bar(c.edge, c.target);
        EXPECT_LT(glm::length(bar.OffsetMin() - c.min), 0.01f) << c.what;
        EXPECT_LT(glm::length(bar.OffsetMax() - c.max), 0.01f) << c.what;
        // A second frame must not add the offset again, which would put the top bar at -232.
        Frame();
        EXPECT_LT(glm::length(bar.OffsetMax() - c.max), 0.01f) << c.what << ": set once";
        const bool portrait = c.target == O::Portrait;
        SetScreen(portrait ? 1920 : 1080, portrait ? 1080 : 1920, portrait ? O::LandscapeLeft : O::Portrait);
        Frame();
        // Compared exactly, unlike the moved offsets, because the resting values have to come back
        // without any rounding left over.
        EXPECT_EQ(bar.OffsetMin(), glm::vec2(10, 20)) << c.what << ": restored";
        EXPECT_EQ(bar.OffsetMax(), glm::vec2(-30, -40)) << c.what << ": restored";
        Rv::DestroyImmediate(bar.GetGameObject());
    }
}

TEST_F(SafeArea, WithoutANotchNothingMoves) {
    Rv::Application::s.safeArea = {0, 0, 1080, 1920};
    CommonUI::Instance()->ApplySafeArea();
    Rv::RectTransform& bar = Bar(SafeAreaRectTransformOffset::Edge::TOP, Rv::ScreenOrientation::Portrait);
    EXPECT_EQ(bar.OffsetMax(), glm::vec2(-30, -40));
}

class Relays : public Rv::Testing::UiFixture {};

TEST_F(Relays, AGrowingTextRaisesOnceAndItsListenerGrowsByTheSameAmount) {
    Rv::RectTransform& text = MakeRect("Text", *canvasObject, {500, 100});
    auto* relay = text.GetGameObject().AddComponent<RectTransformDimensionEvents>();
    int raised = 0;
    relay->onRectTransformDimensionsChange.Subscribe([&](Rv::RectTransform&) { ++raised; });
    Rv::RectTransform& card = MakeRect("Card", *canvasObject, {10, 10});
    auto* layout = card.GetGameObject().AddComponent<Rv::LayoutElement>();
    card.GetGameObject().AddComponent<RectTransformDimensionEventsListener>([&](RectTransformDimensionEventsListener& l) {
        l._targetDimensionEvents = Rv::Ref<RectTransformDimensionEvents>(relay);
        l._padding = {20, 30};
    });
    Frame();
    // The text's 500 x 100 plus the padding of 20 x 30 gives 520 x 130; the card's own 10 x 10
    // plays no part.
    EXPECT_FLOAT_EQ(layout->minHeight, 130.0f);
    EXPECT_EQ(card.GetRect().Size(), glm::vec2(520, 130));
    text.SetSizeDelta({500, 150});  // one more line
    Frame();
    Frame();
    // The count spans all three frames, so the first layout and the one resize together may raise
    // only a single event. The new height is 150 + 30 = 180.
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(layout->minHeight, 180.0f);
}

TEST_F(Relays, APropagatorWithoutAParentLayoutChangesNothingAndWithOneHandsItsSizesUp) {
    Rv::RectTransform& parent = MakeRect("Parent", *canvasObject, {500, 500});
    Rv::RectTransform& child = MakeRect("Child", parent.GetGameObject(), {300, 80});
    auto* propagator = child.GetGameObject().AddComponent<LayoutElementSizePropagator>(
        [](LayoutElementSizePropagator& p) { p._minHeight = 100.0f; });
    Frame();
    propagator->Propagate();
    EXPECT_EQ(parent.GetGameObject().GetComponent<Rv::LayoutElement>(), nullptr);

    auto* parentLayout = parent.GetGameObject().AddComponent<Rv::LayoutElement>();
    // The child has no layout element of its own yet, so its height of 80 counts and is raised to
    // the minimum of 100.
    propagator->Propagate();
    EXPECT_FLOAT_EQ(parentLayout->minHeight, 100.0f) << "the own height, at least the minimum";
    auto* own = child.GetGameObject().AddComponent<Rv::LayoutElement>();
    own->minHeight = 240.0f;
    own->preferredHeight = 260.0f;
    // The child's own LayoutElement was added after the propagator, so switching it off and on
    // runs its enabling again with that element present. The change to 250 then has to travel up
    // without a call to Propagate.
    propagator->SetEnabled(false);
    propagator->SetEnabled(true);
    own->minHeight = 250.0f;
    Frame();
    EXPECT_FLOAT_EQ(parentLayout->minHeight, 250.0f) << "a changed minimum propagates by itself";
    EXPECT_FLOAT_EQ(parentLayout->preferredHeight, 260.0f);
    EXPECT_TRUE(log.Contains("Set this layout height 250"));
}

class Tilt : public Rv::Testing::EngineFixture {};

TEST_F(Tilt, MovementAndRotationFollowTheTiltAndAZeroSensitivityStaysPut) {
    Rv::GameObject& moving = Make("Earth");
    auto* move = moving.AddComponent<ParallaxMovement>([](ParallaxMovement& m) { m._sensivity = {2.0f, 3.0f}; });
    Rv::GameObject& still = Make("Moon");
    still.AddComponent<ParallaxMovement>([](ParallaxMovement& m) { m._sensivity = {0.0f, 0.0f}; });
    Rv::GameObject& turning = Make("Camera");
    auto* turn = turning.AddComponent<ParallaxRotation>();
    // Each axis is multiplied by its sensitivity: 0.5 x 2 = 1 and -0.25 x 3 = -0.75, with z left
    // at 0. The target holds these values exactly, while the object eases towards it, hence the
    // three seconds and the tolerance.
    Rv::Input::State().acceleration = {0.5f, -0.25f, -0.8f};
    Seconds(3.0);
    EXPECT_EQ(move->TargetPosition(), glm::vec3(1.0f, -0.75f, 0.0f));
    EXPECT_NEAR(glm::length(moving.GetTransform().LocalPosition() - move->TargetPosition()), 0.0f, 1e-3f);
    EXPECT_EQ(still.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_LT(Rv::Angle(turning.GetTransform().Rotation(), turn->TargetRotation()), 0.1f);
    EXPECT_TRUE(Rv::Input::State().gyroEnabled);
    EXPECT_TRUE(move->DebugText().empty()) << "the debug lines are off by default";
}

}  // namespace
