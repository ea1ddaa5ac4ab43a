/*
 * Sends simulated touches through the event system and checks which objects are hit, which
 * handlers are called and in what order. Recorder components write their calls to one list per
 * test, so whole sequences can be compared. The tests cover raycast order and masking, clicks
 * against drags, the search for handlers up the hierarchy, queries per finger, and input blocks. A
 * touch lasts over several frames, so the order of Touch, Frame and block calls within a test is
 * part of what it checks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectMask2D.h"
#include "tests/support/UiFixture.h"

namespace Rv::Testing {
namespace {

// Records every notification it receives, as "Name:event".
class Recorder final : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IInitializePotentialDragHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    // Not owned, and used without a null check, so it must be set before the first event and
    // outlive the component. Record sets it while the component is being added.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Add("potential"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }

private:
    void Add(const char* what) { log->push_back(GetGameObject().Name() + ":" + what); }
};

class EventSystemTest : public UiFixture {
protected:
    Recorder& Record(GameObject& go) {
        return *go.AddComponent<Recorder>([this](Recorder& r) { r.log = &received; });
    }
    // Shared by all recorders of a test, which keeps the order of calls across different objects.
    std::vector<std::string> received;
};

TEST_F(EventSystemTest, RaycastOrdersByCanvasSortingThenHierarchy) {
    Image& back = MakeImage("Back", *canvasObject, {200, 200});
    Image& front = MakeImage("Front", *canvasObject, {200, 200});
    GameObject& overlay = MakeCanvas("Overlay", 5);
    Image& top = MakeImage("Top", overlay, {50, 50});
    std::vector<RaycastResult> hits;
    // The canvas with sorting order 5 comes first; within one canvas the later sibling lies in
    // front, so Front comes before Back.
    events->RaycastAll(kCentre, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject.Get(), &top.GetGameObject());
    EXPECT_EQ(hits[1].gameObject.Get(), &front.GetGameObject());
    EXPECT_EQ(hits[2].gameObject.Get(), &back.GetGameObject());

    // An image can drop out by its own switch or through a group's. The same vector is passed
    // again, so a count of 1 also shows that the earlier results were cleared.
    top.raycastTarget = false;
    front.GetGameObject().AddComponent<CanvasGroup>([](CanvasGroup& g) { g.blocksRaycasts = false; });
    events->RaycastAll(kCentre, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), &back.GetGameObject());
}

TEST_F(EventSystemTest, MasksClipHitsOnChildren) {
    RectTransform& viewport = MakeRect("Viewport", *canvasObject, {100, 100});
    viewport.GetGameObject().AddComponent<RectMask2D>();
    Image& wide = MakeImage("Wide", viewport.GetGameObject(), {400, 100});
    std::vector<RaycastResult> hits;
    // From the centre the child reaches 200 pixels to each side but the mask only 50, so 150 is on
    // the child and clipped, while 40 below lies within both.
    events->RaycastAll(kCentre + glm::vec2(150, 0), hits);  // on the child, outside the mask
    EXPECT_TRUE(hits.empty());
    events->RaycastAll(kCentre + glm::vec2(40, 0), hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), &wide.GetGameObject());
}

TEST_F(EventSystemTest, ClickIsPressAndReleaseOnTheSameHandler) {
    Image& image = MakeImage("Target", *canvasObject, {200, 200});
    Record(image.GetGameObject());
    Tap(kCentre);
    // The potential drag is announced on the press, before any movement, and the release comes
    // before the click. The exit is last because a lifted finger no longer hovers over anything.
    EXPECT_EQ(received, (std::vector<std::string>{"Target:enter", "Target:down", "Target:potential", "Target:up",
                                                  "Target:click", "Target:exit"}));
}

TEST_F(EventSystemTest, DragPastThresholdBeginsDragAndNeverClicks) {
    Image& image = MakeImage("Target", *canvasObject, {600, 600});
    Record(image.GetGameObject());
    Touch(kCentre, TouchPhase::Began);
    Touch(kCentre + glm::vec2(0, 9), TouchPhase::Moved);  // inside the 10-pixel threshold
    EXPECT_EQ(received.back(), "Target:potential");
    Touch(kCentre + glm::vec2(0, 30), TouchPhase::Moved);
    Touch(kCentre + glm::vec2(0, 60), TouchPhase::Moved);
    Touch(kCentre + glm::vec2(0, 60), TouchPhase::Ended);
    // The move to 30 crosses the threshold and yields both "begin" and the first "drag"; the move
    // to 60 yields the second. Lifting at the same spot adds no drag, and "up" comes before "end".
    EXPECT_EQ(received, (std::vector<std::string>{"Target:enter", "Target:down", "Target:potential", "Target:begin",
                                                  "Target:drag", "Target:drag", "Target:up", "Target:end",
                                                  "Target:exit"}));
}

TEST_F(EventSystemTest, HandlersAreFoundUpTheHierarchy) {
    RectTransform& list = MakeRect("List", *canvasObject, {600, 600});
    Image& item = MakeImage("Item", list.GetGameObject(), {200, 200});
    Record(list.GetGameObject());
    auto* button = item.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    // The item's button does not handle drags, so the search goes on to the parent. The list has
    // no image of its own and takes part only through its child.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IDragHandler>(item.GetGameObject()), &list.GetGameObject());

    DragPath(kCentre, kCentre + glm::vec2(0, 100));
    EXPECT_EQ(clicks, 0);  // the list took the drag; the button's press was let go
    EXPECT_NE(std::find(received.begin(), received.end(), "List:begin"), received.end());
    // A press goes to the nearest handler and stops there: the button took it, so the list never
    // sees "down", although it does get the drag.
    EXPECT_EQ(std::find(received.begin(), received.end(), "List:down"), received.end());

    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointerOverUiIsAnsweredPerFinger) {
    MakeImage("Button", *canvasObject, {100, 100});
    Touch(kCentre, TouchPhase::Began, 0);
    // Queued next to the first finger, which is still down, and far from the button, so the two
    // fingers must get different answers.
    platform.QueueTouch(1, {10, 10}, TouchPhase::Began);
    Frame();
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_TRUE(events->IsPointerOverGameObject());  // the mouse is finger 0
    EXPECT_FALSE(events->IsPointerOverGameObject(1));
    // A finger that never touched the screen is over nothing.
    EXPECT_FALSE(events->IsPointerOverGameObject(7));
}

TEST_F(EventSystemTest, InputBlocksAreCountedAndNeverGoNegative) {
    Image& image = MakeImage("Target", *canvasObject, {200, 200});
    auto* button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    {
        EventSystem::InputBlock fade = events->BlockInput();
        EventSystem::InputBlock dialog = events->BlockInput();
        // One of two blocks is gone, so the count is 1 and input stays blocked. When the scope
        // ends, this released token must not be counted down a second time.
        dialog.Release();
        EXPECT_TRUE(events->IsInputBlocked());
        Tap(kCentre);
        EXPECT_EQ(clicks, 0);
    }  // an interrupted fade drops its token here
    EXPECT_FALSE(events->IsInputBlocked());
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    // One release too many is logged and the count stays at 0. If it fell to -1, the next block
    // would only bring it back to 0 and would not block anything.
    events->RemoveBlock();
    EXPECT_EQ(events->BlockCount(), 0);
    EXPECT_TRUE(log.Contains("EventSystem: input block released more often than taken"));
}

TEST_F(EventSystemTest, ABlockLetsGoOfAPressWithoutClickingAndIgnoresThatFinger) {
    Image& image = MakeImage("Target", *canvasObject, {200, 200});
    Record(image.GetGameObject());
    auto* button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    Touch(kCentre, TouchPhase::Began);
    events->AddBlock();
    // The event system notices the block in this frame and lets go of the press; the exit is the
    // last call the target receives.
    Frame();
    EXPECT_EQ(received.back(), "Target:exit");
    // The block is lifted while the finger is still down, so the release below arrives with input
    // open and must still not click.
    events->RemoveBlock();
    Touch(kCentre, TouchPhase::Ended);  // the finger that was down during the block
    EXPECT_EQ(clicks, 0);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Rv::Testing
