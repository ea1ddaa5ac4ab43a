/*
 * Plays the end of a quiz with progress saving off and on. The bool parameter travels through the
 * fixture's constructor into the app config. A test answers quiz 7 through, because the last right
 * answer brings up the finish button, then raises its press and steps simulated time to check the
 * save, the card and the closing.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/timeline/quiz/QuizFixture.h"

namespace QuizTesting {
namespace {

class QuizFinish : public QuizFixture, public ::testing::WithParamInterface<bool> {
protected:
    QuizFinish() : QuizFixture(GetParam()) {}

    /// Answers both questions of quiz 7 right, up to the finish button.
    void CompleteQuiz7() {
        OpenFromPage(204);
        // Question 70 takes answer 2. Question 71 has correctAnswerId -1, which accepts whichever
        // answer is picked, so 0 passes. The unknown question 99 between them is skipped.
        PassQuestion(2);
        PassQuestion(0);
        ASSERT_TRUE(Shown(Page()._finishButton.Get()));
    }
    void PressFinish() { Page()._finishButton->onButtonPressed.Raise(); }
};

TEST_P(QuizFinish, ShowsTheUnlockedCardOnceThenCloses) {
    const bool saving = GetParam();
    CompleteQuiz7();
    EXPECT_EQ(save->IsVideoUnlocked(204), saving) << "kept in the save only when progress is saved";
    EXPECT_EQ(Content().CurrentQuizCompleted(), 7) << "the page unlocks itself from this when it shows again";
    QuizQuestionPage& page = Page();
    QuizSummaryScreen& card = *page._correctAnswerScreen;

    PressFinish();
    PressFinish();  // the second press finds nothing left to run
    EXPECT_FALSE(page.HasFinishCallback());
    EXPECT_FALSE(Shown(page._finishButton.Get()));
    Seconds(0.35);
    EXPECT_TRUE(Shown(&card));
    EXPECT_EQ(TextOf(card._textMain), "New video unlocked!");
    EXPECT_EQ(TextOf(card._textSub), "");
    EXPECT_TRUE(popup->IsOpen()) << "the card stays 2 s";
    // The press waits about 0.3 s before the card, which then holds for 2 s: at 0.35 + 1.8 = 2.15
    // s the popup is still open, at 2.45 s it is closed.
    Seconds(1.8);
    EXPECT_TRUE(popup->IsOpen());
    Seconds(0.3);
    EXPECT_FALSE(popup->IsOpen());
    Seconds(0.4);
    EXPECT_FALSE(popupObject->ActiveSelf());
    EXPECT_EQ(analytics->pageEvents.size(), 1u);
}

TEST_P(QuizFinish, AnAlreadyUnlockedVideoClosesRightAfterTheDelay) {
    save->SaveUnlockedVideo(204);
    CompleteQuiz7();
    // A marker text that would be overwritten if the card were filled in.
    Page()._correctAnswerScreen->_textMain->SetText("kept");
    PressFinish();
    Seconds(0.25);
    EXPECT_TRUE(popup->IsOpen());
    Seconds(0.1);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(TextOf(Page()._correctAnswerScreen->_textMain), "kept") << "no unlocked card";
}

TEST_P(QuizFinish, ALateFinishOfAnEarlierOpeningLeavesTheNextOpen) {
    CompleteQuiz7();
    PressFinish();
    Seconds(0.5);  // the unlocked card shows
    popup->ShowDebugView();
    Seconds(0.5);
    OpenFromPage(205);
    // Counted from the press this is 0.5 + 0.5 + 0.6 + 2.0 = 3.6 s, while the card ends at about
    // 2.3 s.
    Seconds(2.0);  // the first opening's card time is long over
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->CurrentQuizID(), 11);
}

INSTANTIATE_TEST_SUITE_P(ProgressSaving, QuizFinish, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "On" : "Off"; });

}  // namespace
}  // namespace QuizTesting
