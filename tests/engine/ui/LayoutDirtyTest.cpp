// The layout pass runs only where something changed: every kind of change still reaches the
// layout in the next frame (the result equals a full rebuild), and a steady frame visits nothing.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/support/UiFixture.h"

namespace Rv::Testing {
namespace {

// Counts the layout pass's visits to its object.
struct Probe final : Component, ILayoutElement {
    int visits = 0;
    void CalculateLayoutInputHorizontal() override { ++visits; }
};

class LayoutDirtyTest : public UiFixture {
protected:
    LayoutDirtyTest() {
        column = &MakeRect("Column", *canvasObject, {400, 1000});
        group = column->GetGameObject().AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
            g.childForceExpandHeight = false;
            g.spacing = 4;
        });
        for (int i = 0; i < 3; ++i) {
            RectTransform& row = MakeRect("Row" + std::to_string(i), column->GetGameObject(), {10, 10});
            elements.push_back(row.GetGameObject().AddComponent<LayoutElement>(
                [&](LayoutElement& e) { e.preferredHeight = 50.0f + 10.0f * static_cast<float>(i); }));
            rows.push_back(&row);
        }
        label = rows[0]->GetGameObject().AddComponent<Text>([](Text& t) { t.text = "Short"; });
        elements[0]->preferredHeight = -1.0f;  // the first row takes the text's height
        probe = rows[2]->GetGameObject().AddComponent<Probe>();
        RectTransform& aside = MakeRect("Aside", *canvasObject, {100, 100});
        asideProbe = aside.GetGameObject().AddComponent<Probe>();
        Frame();
        Frame();
    }

    // Where each row is and how big, in the column's space.
    std::vector<glm::vec4> Placement() const {
        std::vector<glm::vec4> out;
        for (const RectTransform* row : rows) {
            const glm::vec3 p = row->GetTransform().LocalPosition();
            out.emplace_back(p.x, p.y, row->GetRect().width, row->GetRect().height);
        }
        return out;
    }

    RectTransform* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> rows;
    std::vector<LayoutElement*> elements;
    Text* label = nullptr;
    Probe* probe = nullptr;
    Probe* asideProbe = nullptr;
};

TEST_F(LayoutDirtyTest, EveryKindOfChangeReachesTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"text", [this] { label->text = "A line long enough to wrap a few times in this column"; }},
        {"font size", [this] { label->fontSize = 80.0f; }},
        {"element field", [this] { elements[1]->preferredHeight = 200.0f; }},
        {"element ignores the layout", [this] { elements[1]->ignoreLayout = true; }},
        {"element disabled", [this] { elements[2]->SetEnabled(false); }},
        {"group spacing", [this] { group->spacing = 40.0f; }},
        {"group reversed", [this] { group->reverseArrangement = true; }},
        {"sibling order", [this] { rows[2]->GetTransform().SetAsFirstSibling(); }},
        {"row hidden", [this] { rows[0]->GetGameObject().SetActive(false); }},
        {"row destroyed", [this] { DestroyImmediate(rows[1]->GetGameObject()); rows.erase(rows.begin() + 1); }},
        {"row moved away", [this] { rows[1]->GetTransform().SetParent(&canvasObject->GetTransform()); rows.erase(rows.begin() + 1); }},
        {"row moved by hand", [this] { rows[1]->SetAnchoredPosition({300, -700}); }},
        {"row resized by hand", [this] { rows[1]->SetSizeDelta({5, 5}); }},
        {"column resized", [this] { column->SetSizeDelta({150, 900}); }},
        {"row added", [this] { rows.push_back(&MakeRect("Row3", column->GetGameObject(), {10, 30})); }},
    };
    // The cases run one after another, each on what the last one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Frame();
        const auto afterFrame = Placement();
        LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
        EXPECT_EQ(afterFrame, Placement());
    }
}

TEST_F(LayoutDirtyTest, ASteadyFrameVisitsNothingAndAChangeVisitsOnlyItsBranch) {
    probe->visits = asideProbe->visits = 0;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(probe->visits, 0);
    EXPECT_EQ(asideProbe->visits, 0);

    label->text = "Longer than it was";
    Frame();
    EXPECT_EQ(asideProbe->visits, 0);  // another branch of the canvas
    const int visits = probe->visits;  // the column's rows are laid out again
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_LE(probe->visits, visits + 1);  // at most one settling pass, then nothing
    const int settled = probe->visits;
    Frame();
    EXPECT_EQ(probe->visits, settled);

    // Setting what a rectangle already has changes nothing, so it marks nothing either.
    rows[2]->SetSizeDelta(rows[2]->SizeDelta());
    column->SetAnchoredPosition(column->AnchoredPosition());
    Frame();
    EXPECT_EQ(probe->visits, settled);
}

}  // namespace
}  // namespace Rv::Testing
