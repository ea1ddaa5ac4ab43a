#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "tests/support/UiFixture.h"
#include "ui/views/UIAnimatedElement.h"
#include "ui/widgets/PortalTagBuilder.h"
#include "ui/widgets/PortalTagUIElement.h"
#include "ui/widgets/UIText.h"

namespace {

// Two tags on the 1080 x 1920 canvas, seen by a camera at the origin looking along +z.
class PortalTag : public Rv::Testing::UiFixture {
protected:
    PortalTag() {
        Rv::GameObject& cam = Make("Camera");
        camera = cam.AddComponent<Rv::Camera>();
        point = &Make("Point").GetTransform();
        Rv::RectTransform& canvasRect = Rv::RectTransform::Of(*canvasObject);
        Rv::GameObject& layer = MakeRect("Tags", *canvasObject, {1080, 1920}).GetGameObject();
        first = &Tenvar::Widgets::AddPortalTag(layer, {"First", camera, &canvasRect, point});
        second = &Tenvar::Widgets::AddPortalTag(layer, {"Second", camera, &canvasRect, nullptr});
        Frame();
    }
    [[nodiscard]] glm::vec2 Position(PortalTagUIElement& tag) { return Rv::RectTransform::Of(tag.GetGameObject()).AnchoredPosition(); }

    Rv::Camera* camera = nullptr;
    Rv::Transform* point = nullptr;
    PortalTagUIElement* first = nullptr;
    PortalTagUIElement* second = nullptr;
};

TEST_F(PortalTag, FollowsItsPointAndGoesFarOffWhenThePointIsBehindTheCamera) {
    struct Case {
        glm::vec3 world;
        glm::vec2 expected;
    };
    const float w = 1080.0f, h = 1920.0f;
    for (const Case& c : {Case{{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f}},
                          // Straight behind: the projection would mirror it onto the centre.
                          Case{{0.0f, 0.0f, -5.0f}, {100.0f * w, 100.0f * h}},
                          Case{{1.0f, -2.0f, -3.0f}, {100.0f * w, 100.0f * h}}}) {
        point->SetPosition(c.world);
        Frame();
        EXPECT_NEAR(Position(*first).x, c.expected.x, 0.5f) << c.world.z;
        EXPECT_NEAR(Position(*first).y, c.expected.y, 0.5f) << c.world.z;
    }
    // Up and right of the centre lands up and right of the canvas centre, by the viewport point.
    point->SetPosition({1.0f, 1.0f, 6.0f});
    Frame();
    const glm::vec3 v = camera->WorldToViewportPoint(point->Position());
    EXPECT_NEAR(Position(*first).x, (v.x - 0.5f) * w, 0.5f);
    EXPECT_NEAR(Position(*first).y, (v.y - 0.5f) * h, 0.5f);
    EXPECT_GT(Position(*first).x, 0.0f);

    // A rolled camera: the tag is turned back upright.
    camera->GetTransform().SetRotation(Rv::Euler(0.0f, 0.0f, 30.0f));
    Frame();
    EXPECT_NEAR(Rv::EulerAngles(first->GetTransform().Rotation()).z, 330.0f, 0.01f);

    // An empty tag stays where it is.
    const glm::vec2 before = Position(*second);
    Frames(3);
    EXPECT_EQ(Position(*second), before);
    EXPECT_FALSE(second->HasTrackedTransform());
}

// The tooltip opens below a tag in the upper half and above one in the lower half, and slides
// inwards near a side so all of it stays on the screen; off the screen it stays on the tag.
TEST_F(PortalTag, TheTooltipStaysOnTheScreenWhereverTheTagIs) {
    struct Case {
        glm::vec2 viewport;  // where the tag's point is seen
        bool below;
        bool slides;
    };
    const float w = 1080.0f;
    for (const Case& c : {Case{{0.5f, 0.3f}, false, false}, Case{{0.5f, 0.7f}, true, false}, Case{{0.93f, 0.4f}, false, true},
                          Case{{0.05f, 0.8f}, true, true}, Case{{0.7f, 0.5f}, false, true}}) {
        point->SetPosition(camera->ViewportToWorldPoint({c.viewport.x, c.viewport.y, 5.0f}));
        Frame();
        const glm::vec2 tag = Position(*first);
        const Rv::RectTransform& tooltip = first->_tooltip->rectTransform();
        const float left = tag.x + tooltip.AnchoredPosition().x - tooltip.SizeDelta().x * 0.5f;
        const float right = left + tooltip.SizeDelta().x;
        SCOPED_TRACE(testing::Message() << c.viewport.x << ", " << c.viewport.y);
        EXPECT_GE(left, -w * 0.5f);
        EXPECT_LE(right, w * 0.5f);
        EXPECT_EQ(tooltip.Pivot().y, c.below ? 1.0f : 0.0f);
        EXPECT_EQ(tooltip.AnchoredPosition().x != 0.0f, c.slides);
        EXPECT_EQ(tooltip.AnchoredPosition().y <= 0.0f, c.below);
    }
    point->SetPosition({1.0f, 0.0f, -5.0f});  // behind the camera: far off, the tooltip with it
    Frame();
    EXPECT_EQ(first->_tooltip->rectTransform().AnchoredPosition().x, 0.0f);
}

TEST_F(PortalTag, OpeningRaisesBeforeOpenComesOnTopAndSizesTheBackground) {
    EXPECT_FALSE(first->IsTooltipVisible()) << "hidden on its first frame";
    int beforeOpen = 0;
    first->OnBeforeOpenTag.Subscribe([&] { ++beforeOpen; });
    first->SetDescription("Heat shield", "Protects the capsule from the heat of re-entry. It burns away slowly.");
    EXPECT_EQ(first->_headerText->textComp->text, "Heat shield");

    first->ToggleTooltip();
    EXPECT_EQ(beforeOpen, 1);
    EXPECT_TRUE(first->IsTooltipVisible());
    EXPECT_EQ(first->GetTransform().GetSiblingIndex(), 1) << "drawn above the other tag";
    Seconds(0.1);
    const float text = first->_description->textComp->PreferredHeight();
    EXPECT_GT(text, 0.0f);
    EXPECT_NEAR(first->_backgroundRectTransform->GetRect().height, text + 250.0f, 0.01f);

    first->ToggleTooltip();  // open: closes, without asking the others
    Seconds(1.0);
    EXPECT_FALSE(first->IsTooltipVisible());
    EXPECT_EQ(beforeOpen, 1);

    first->ShowTooltip();
    Seconds(1.0);
    first->SetDescription("A", "B");
    EXPECT_FALSE(first->IsTooltipVisible()) << "new texts close the tooltip at once";
}

}  // namespace
