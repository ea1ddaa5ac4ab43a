// The exploration's heads-up view: the task bars show only inside a task, the tap panel follows its
// task and goes with a vehicle change, the back key first closes an open dialog, and the
// information line's background follows its text a moment later.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/mars_exploration/ClickInteractionPanel.h"
#include "experiences/mars_exploration/ExplorerInteractions.h"
#include "experiences/mars_exploration/MarsExplorerDialogs.h"
#include "experiences/mars_exploration/MarsExplorerGameplayView.h"
#include "experiences/mars_exploration/MarsExplorerHudBuilder.h"
#include "tests/experiences/mars_exploration/ExplorerFixture.h"
#include "experiences/mars_exploration/VehicleControls.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/UIProgressBar.h"
#include "ui/widgets/UIText.h"

namespace Tenvar::Testing {
namespace {

// Adds the real gameplay view to the fixture's scene. The tests act through the level, a task or
// the dialogs and then look at the view's own parts.
class ExplorerHudTest : public ExplorerFixture {
protected:
    // The level is built before the view, which gets no reference to it here but has to react to
    // its events. The last frame lets the view settle before a test looks at it.
    void BuildWithView() {
        BuildExplorer();
        Rv::GameObject& root = Make(MarsExplorerHudNames::View, &canvasObject->GetTransform());
        Rv::RectTransform::Of(root).SetSizeDelta({1080.0f, 1920.0f});
        view = &AddMarsExplorerGameplayView(root);
        view->Show(nullptr, true);
        Frame();
    }
    [[nodiscard]] bool BarsShown() const { return view->_progressBarsAnchor->IsVisible(); }

    Rv::Ref<MarsExplorerGameplayView> view;
};

TEST_F(ExplorerHudTest, TheTaskBarsShowOnlyWhileAValueIsInsideItsRange) {
    BuildWithView();
    struct Case {
        float progress, timer;
        bool shown;
    };
    // A value counts when it lies strictly between 0 and 1, and one of the two is enough: 0.0 and
    // 0.4 show the bars through the timer alone. That case follows two hidden ones, so it also
    // proves that the bars come back.
    const Case cases[] = {{0.5f, 0.0f, true}, {0.0f, 0.0f, false}, {1.0f, 0.0f, false}, {0.0f, 0.4f, true}, {1.0f, 1.0f, false}};
    for (const Case& c : cases) {
        explorer->OnSpotCountdownUpdate.Raise(c.progress, c.timer);
        EXPECT_EQ(BarsShown(), c.shown) << c.progress << " / " << c.timer;
        if (c.shown) {
            EXPECT_FLOAT_EQ(view->_countdownBar->CurrentProgress(), c.progress);
            EXPECT_FLOAT_EQ(view->_timerBar->CurrentProgress(), c.timer);
        }
    }
}

TEST_F(ExplorerHudTest, TheTapPanelShowsItsTasksTextsAndAVehicleChangeClosesIt) {
    BuildWithView();
    // The task gets neither a button nor a duration, just the three text keys, so it can't finish
    // by itself during the test.
    ClickExplorerInteraction* task = Make("Task").AddComponent<ClickExplorerInteraction>([](ClickExplorerInteraction& c) {
        c._headerLocalizationName = "TAP_TITLE";
        c._tipLocalizationName = "TAP_TIP";
        c._progressLocalizationName = "TAP_PROGRESS";
    });
    ClickInteractionPanel& panel = *view->_clickInteractionPanel;
    EXPECT_FALSE(panel.IsVisible());
    // Taking the vehicles away first makes the later switch to the rover a real change, and that
    // change is what closes the panel.
    explorer->DisableAllMachines();
    explorer->ClickInteractionBegin(task);
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_EQ(panel._titleText->textComp->text, "TAP_TITLE") << "no localization: the key itself";
    EXPECT_EQ(panel._tipText->textComp->text, "TAP_TIP");
    EXPECT_FALSE(panel._helpHand->IsVisible()) << "nothing to tap: no help hand";
    // Raising the event stands for the tap. It swaps the tip for the progress text while the panel
    // stays open.
    task->onClick.Raise();
    EXPECT_EQ(panel._tipText->textComp->text, "TAP_PROGRESS");
    explorer->ShitchToRover();
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_TRUE(view->_roverControlPanel->IsVisible());
}

TEST_F(ExplorerHudTest, TheBackKeyWithADialogOpenOnlyClosesItAndResumes) {
    BuildWithView();
    bool closed = false;
    dialogs->ShowInfoDialog(MarsExplorerDialogType::CRATER_ENTER_INFO, [&] { closed = true; });
    ASSERT_TRUE(view->_warningPanel->IsVisible());
    // An open dialog stops scaled time, so closing it must also set the scale back to 1, or the
    // game would stay frozen.
    EXPECT_EQ(Rv::Time::TimeScale(), 0.0f);
    // One call has to run the dialog's callback, hide the panel and restart time, and yet leave
    // the level in progress.
    view->Input_OnEscapePressed();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(view->_warningPanel->IsVisible());
    EXPECT_EQ(Rv::Time::TimeScale(), 1.0f);
    EXPECT_EQ(explorer->State(), LevelState::PROGRESS) << "the scene stays";
}

TEST_F(ExplorerHudTest, TheInformationBackgroundFollowsItsTextOnlyOnceScaledTimeRuns) {
    BuildWithView();
    Rv::RectTransform& background = *view->_infoMessageBackground;
    // The size is taken before the message is sent, so any early resize would show as a
    // difference.
    const float before = background.SizeDelta().y;
    explorer->Pause();
    explorer->SendInfoMessage("A line\nand another");
    EXPECT_TRUE(view->_infoMessageAnchor->IsVisible());
    // Half a second passes without effect, ten times the 0.05 that is enough once the level runs
    // again.
    Seconds(0.5);
    EXPECT_EQ(background.SizeDelta().y, before) << "held while the level is paused";
    explorer->Unpause();
    Seconds(0.05);
    // The height is that of the text plus a fixed 670: a text 100 high gives a background of 770.
    EXPECT_FLOAT_EQ(background.SizeDelta().y, view->_infoMessage->GetTextSizeDelta().y + 670.0f);
    explorer->SendInfoMessage("");
    EXPECT_FALSE(view->_infoMessageAnchor->IsVisible()) << "an empty text hides the line";
}

}  // namespace
}  // namespace Tenvar::Testing
