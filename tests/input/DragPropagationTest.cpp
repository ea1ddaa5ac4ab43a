/*
 * Plays touches through nested scroll lists to check which one a drag reaches, and checks how the
 * drag threshold scales with screen density. The fixture puts a propagator on the button and
 * another on the inner list, so a sideways drag must be handed up past the vertical list to the
 * horizontal one. A vertical drag stays with the inner list, and where no list lies above, a relay
 * component hears the drag instead.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "input/DragThresholdUtil.h"
#include "input/RectDragEvents.h"
#include "input/UiDragEventsPropagator.h"
#include "tests/support/UiFixture.h"

namespace Tenvar {
namespace {

using Rv::RectTransform;
using Rv::ScrollRect;

// A horizontal list holding a vertical list holding a button, all at the screen centre.
class DragPropagation : public Rv::Testing::UiFixture {
protected:
    // Built from the outside in, because each level is parented to the content of the one before.
    // Each content exceeds its view only along its own scroll axis: 2000 over 800 sideways, 1200
    // over 400 upward.
    DragPropagation() {
        outer = MakeScroll("Outer", *canvasObject, {800, 800}, {2000, 800}, /*horizontal=*/true);
        inner = MakeScroll("Inner", outer->content->GetGameObject(), {400, 400}, {400, 1200}, false);
        inner->GetGameObject().AddComponent<UiDragEventsPropagator>();  // the inner list is a cell of the outer
        Rv::Image& button = MakeImage("Button", inner->content->GetGameObject(), {200, 100});
        propagator = button.GetGameObject().AddComponent<UiDragEventsPropagator>();
        // Counts drags begun by the button's propagator only, not by the one on the inner list.
        propagator->onScrollRectDragBegin.Subscribe([this] { ++scrollBegins; });
    }
    ScrollRect* MakeScroll(const char* name, Rv::GameObject& parent, glm::vec2 viewSize, glm::vec2 contentSize,
                           bool horizontal) {
        Rv::Image& view = MakeImage(name, parent, viewSize);
        view.GetGameObject().AddComponent<Rv::RectMask2D>();
        RectTransform* content = &MakeRect(std::string(name) + "Content", view.GetGameObject(), contentSize);
        return view.GetGameObject().AddComponent<ScrollRect>([content, horizontal](ScrollRect& s) {
            s.content = content;
            s.horizontal = horizontal;
            s.vertical = !horizontal;
            // Without inertia the content stops with the finger, so positions can be compared
            // right after a drag.
            s.inertia = false;
        });
    }
    // Scrolling moves the content inside its view, so the content's position is what shows it.
    static glm::vec2 Pos(const ScrollRect* s) { return s->content->AnchoredPosition(); }

    ScrollRect* outer = nullptr;
    ScrollRect* inner = nullptr;
    UiDragEventsPropagator* propagator = nullptr;
    int scrollBegins = 0;
};

// The path goes 150 left and 20 up, so the sideways part wins. Asking for more than 50 of those
// 150 pixels leaves the exact scroll distance open.
TEST_F(DragPropagation, SidewaysDragOnAButtonScrollsTheOuterHorizontalList) {
    const glm::vec2 innerBefore = Pos(inner), outerBefore = Pos(outer);
    DragPath(kCentre, kCentre + glm::vec2(-150, 20), 6);
    EXPECT_EQ(Pos(inner), innerBefore);
    EXPECT_LT(Pos(outer).x, outerBefore.x - 50.0f);
    EXPECT_EQ(scrollBegins, 1);
}

// Here 150 up outweighs 10 sideways. The content follows the finger, so its y grows, and the outer
// list must not move at all.
TEST_F(DragPropagation, UpwardDragScrollsTheVerticalList) {
    const glm::vec2 innerBefore = Pos(inner), outerBefore = Pos(outer);
    DragPath(kCentre, kCentre + glm::vec2(10, 150), 6);
    EXPECT_GT(Pos(inner).y, innerBefore.y + 50.0f);
    EXPECT_EQ(Pos(outer), outerBefore);
    EXPECT_EQ(propagator->CurrentDragDir(), UiDragEventsPropagator::DragDir::None) << "reset at the end";
}

TEST_F(DragPropagation, EqualComponentsCountAsVerticalAndTheRelayHearsWhatNoListTakes) {
    // Without scroll views above, the drag goes to the drag relay.
    Rv::GameObject& area = Make("Area", &canvasObject->GetTransform());
    auto* relay = area.AddComponent<RectDragEvents>();
    Rv::GameObject& cell = Make("Cell", &area.GetTransform());
    cell.AddComponent<UiDragEventsPropagator>();  // shares the relay: it must still hear each drag once
    // At 600 above the centre and 200 high, the image spans 500 to 700 and clears the outer list,
    // which ends 400 above the centre.
    Rv::Image& b = MakeImage("Lonely", cell, {200, 200}, {0, 600});
    auto* p = b.GetGameObject().AddComponent<UiDragEventsPropagator>();
    int begins = 0, drags = 0, ends = 0;
    relay->onBeginDrag.Subscribe([&](Rv::PointerEventData&) { ++begins; });
    relay->onDrag.Subscribe([&](Rv::PointerEventData&) { ++drags; });
    relay->onEndDrag.Subscribe([&](Rv::PointerEventData&) { ++ends; });
    Touch(kCentre + glm::vec2(0, 600), Rv::TouchPhase::Began);
    // Moves 30 along both axes: a tie is vertical, so only a strictly larger sideways part makes a
    // drag horizontal. The direction is read in mid-drag because it returns to None at the end.
    Touch(kCentre + glm::vec2(30, 630), Rv::TouchPhase::Moved);
    EXPECT_EQ(p->CurrentDragDir(), UiDragEventsPropagator::DragDir::Vertical);
    Touch(kCentre + glm::vec2(60, 660), Rv::TouchPhase::Moved);
    Touch(kCentre + glm::vec2(60, 660), Rv::TouchPhase::Ended);
    // The first moved frame raises both the begin and a drag, which is why two moved frames give
    // one begin and two drags.
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(drags, 2);  // one per moved frame, though two propagators lead to the relay
    EXPECT_EQ(ends, 1);
}

struct ThresholdCase {
    float dpi;
    int threshold;
    int expected;
};

class DragThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(DragThreshold, KeepsItsPhysicalSize) {
    EXPECT_EQ(UI::ScaledDragThreshold(GetParam().threshold, GetParam().dpi), GetParam().expected);
}

// The expected values fit threshold * dpi / 160: 10 at 480 gives 30, and 10 at 420 gives 26.25,
// cut to 26. The threshold never shrinks, so 120 dpi, which would give 7.5, keeps 10, and so does
// a dpi of zero.
INSTANTIATE_TEST_SUITE_P(Cases, DragThreshold,
                         ::testing::Values(ThresholdCase{480, 10, 30}, ThresholdCase{120, 10, 10},
                                           ThresholdCase{0, 10, 10}, ThresholdCase{420, 10, 26}));

// No frame is run between adding the component and the checks, so the value must reach the event
// system as the component is added.
TEST_F(DragPropagation, ThresholdUtilLogsTheScaledValue) {
    Make("util").AddComponent<UI::DragThresholdUtil>();
    EXPECT_EQ(events->pixelDragThreshold, 26);
    EXPECT_TRUE(log.Contains("Drag threshold 26"));
}

}  // namespace
}  // namespace Tenvar
