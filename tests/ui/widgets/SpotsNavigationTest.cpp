/*
 * Tests the navigation bar with its previous, next and list buttons, and the list panel that
 * offers the spots by name. Both come from their builders and are tapped at their screen
 * positions, so the presses pass through the real input path. Callbacks write to local lists and
 * the hub's recorder holds the analytics, which lets the tests compare what the caller is told
 * with what is logged.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/ui/support/UiHubFixture.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/SpotsNavigationBuilder.h"
#include "ui/widgets/UISpotsNavigation.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UIToggleButton.h"

namespace {

using Names = Tenvar::Widgets::SpotsNavigationNames;

// The bar and the list as the overviews build them, on a canvas with the hub's input.
class SpotsNavigation : public Rv::Testing::UiHubFixture {
protected:
    SpotsNavigation() {
        nav = &Tenvar::Widgets::MakeSpotsNavigation(*canvasObject);
        // The tests below rely on these five entries: they loop up to 5 and use Item(4) as the
        // last one.
        list = &Tenvar::Widgets::MakeSpotsListPanel(*canvasObject, 5);
        Frame();
    }

    // The position is read at the moment of the tap, so the element must be laid out first; the
    // tests run a frame after Show for that. The two frames afterwards let the press take effect.
    void TapElement(UIElement& e) {
        Tap(e.ScreenPosition());
        Frames(2);
    }
    // The index is not checked, so it must lie between 0 and 4.
    UIToggleButton& Item(int i) { return *list->_buttons[static_cast<size_t>(i)]; }
    // Inactive children are searched too, so the label is found even on a hidden entry; a button
    // without a text would be a null dereference.
    static std::string LabelOf(UIToggleButton& b) {
        return b.GetGameObject().GetComponentInChildren<Rv::Text>(true)->text;
    }

    UISpotsNavigation* nav = nullptr;
    SpotsListPanel* list = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(SpotsNavigation, ButtonsCallTheirCallbacksAndSendEachEventOncePerBar) {
    // The callbacks go in as list, previous, next, then the one for the end of the show.
    nav->Show([this] { clicks.emplace_back("list"); }, [this] { clicks.emplace_back("prev"); },
              [this] { clicks.emplace_back("next"); }, nullptr, false);
    Frame();
    ASSERT_TRUE(nav->_helpHand->IsVisible()) << "the hand points at the bar when it first shows";

    TapElement(*nav->_nextButton);
    EXPECT_FALSE(nav->_helpHand->IsVisible()) << "any button puts the hand away";
    TapElement(*nav->_prevButton);
    TapElement(*nav->_nextButton);
    TapElement(*nav->_listButton);
    TapElement(*nav->_listButton);

    EXPECT_EQ(clicks, (std::vector<std::string>{"next", "prev", "next", "list", "list"}));
    // Prev and next share one flag; the list has its own.
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"exp_navigation_arrow_used page", "exp_navigation_list_opened page"}));
}

TEST_F(SpotsNavigation, ThePlainShowHasNoCallbacksAndArrowsShowAndHide) {
    nav->Show(nullptr, nullptr, nullptr, nullptr, false);
    nav->Show();  // already visible: keeps nothing from before, calls nothing
    Frame();
    TapElement(*nav->_nextButton);
    EXPECT_TRUE(clicks.empty());
    // The analytics event does not depend on a callback being set.
    EXPECT_TRUE(nav->ArrowEventSent());

    nav->ShowPrevButton(false);
    EXPECT_FALSE(nav->_prevButton->IsVisible());
    EXPECT_FALSE(nav->_prevButton->GetGameObject().ActiveSelf());
    nav->ShowPrevButton(true);
    EXPECT_TRUE(nav->_prevButton->IsVisible());
    nav->ShowNextButton(false);
    EXPECT_FALSE(nav->_nextButton->IsVisible());
}

TEST_F(SpotsNavigation, ListShowsItsItemsSelectsTheCurrentOneAndHidesOnAChoice) {
    std::vector<int> chosen;
    // Index 1 preselects "Beta"; three names for five entries leave the last two switched off.
    list->Show({"Alpha", "Beta", "Gamma"}, [&](int i) { chosen.push_back(i); }, 1, nullptr, false);
    Frame();
    ASSERT_TRUE(list->IsVisible());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Item(i).GetGameObject().ActiveSelf(), i < 3) << "entry " << i;
    EXPECT_EQ(LabelOf(Item(0)), "Alpha");
    EXPECT_EQ(LabelOf(Item(2)), "Gamma");
    EXPECT_TRUE(Item(1).IsSelected());
    EXPECT_FALSE(Item(0).IsSelected());

    TapElement(Item(2));
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_FALSE(list->IsVisible()) << "hides itself on a choice by default";

    // Shown again with fewer items, nothing selected, and kept open on a choice.
    list->_autoHideOnItemClick = false;
    // The added 10 tells this callback from the first: entry 0 must report 10, which also shows
    // that the earlier callback was replaced.
    list->Show({"Only"}, [&](int i) { chosen.push_back(10 + i); }, -1, nullptr, false);
    Frame();
    // The entries are reused between shows, so -1 has to clear the selection left from the first
    // list.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Item(i).IsSelected()) << "entry " << i;
    EXPECT_FALSE(Item(1).GetGameObject().ActiveSelf());
    TapElement(Item(0));
    EXPECT_EQ(chosen, (std::vector<int>{2, 10}));
    EXPECT_TRUE(list->IsVisible());

    TapElement(*list->_closeButton);
    EXPECT_FALSE(list->IsVisible());
    // Called directly, because a hidden list cannot be tapped.
    list->OnListItemClick(0);
    EXPECT_EQ(chosen.size(), 2u) << "a hidden list reports nothing";
}

TEST_F(SpotsNavigation, ListIgnoresTheBareShowAndASelectionOutOfRange) {
    list->Show();
    EXPECT_FALSE(list->IsVisible()) << "a list needs its items";

    std::vector<int> chosen;
    // Entry 4 exists but holds no item, so the selection is checked against the two items given
    // and nothing is selected.
    list->Show({"A", "B"}, [&](int i) { chosen.push_back(i); }, 4, nullptr, false);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Item(i).IsSelected()) << "entry " << i;
    // More items than entries: the extra ones are left out, the rest still work.
    list->Hide(nullptr, true);
    // Seven items meet five entries, and the selected index 6 has no entry at all; entry 4 must
    // still show "5" and report index 4.
    list->Show({"1", "2", "3", "4", "5", "6", "7"}, [&](int i) { chosen.push_back(i); }, 6, nullptr, false);
    Frame();
    EXPECT_EQ(LabelOf(Item(4)), "5");
    TapElement(Item(4));
    EXPECT_EQ(chosen, std::vector<int>{4});
}

}  // namespace
