/*
 * Drives the quiz popup through its whole course: opening, judging answers, moving on, finishing,
 * closing and opening again. Input is mostly raised on the buttons' own events, and the results
 * are read from the current page, the UI pool, the log and the content service. Timing matters
 * throughout, because a right answer is explained for 2 s before the popup moves on, and pages
 * fade before they return to the pool. Several tests therefore stop the clock shortly before or
 * after such a moment. ShowDebugView is the call used here to close the popup from code.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/timeline/quiz/QuizFixture.h"
#include "ui/controllers/MainUI.h"
#include "ui/widgets/UIText.h"

namespace QuizTesting {
namespace {

using ::testing::ElementsAre;

// Progress saving stays at the fixture's default, off.
class Quiz : public QuizFixture {};

TEST_F(Quiz, AsksTheQuestionsOneAfterAnotherSkippingUnknownOnes) {
    OpenFromPage(204);
    ASSERT_TRUE(popup->IsVisible());
    EXPECT_TRUE(log.Contains("[QuizPopupView] quiz 7: question 99 not found"));
    // The catalogue lists 70, 99 and 71; the unknown 99 is dropped on opening, which leaves two.
    ASSERT_EQ(popup->Questions().size(), 2u);
    QuizQuestionPage& first = Page();
    EXPECT_EQ(first.GetTransform().Parent(), &popup->_contentTransform->GetTransform());
    EXPECT_EQ(TextOf(first._questionText), "Which stage?");
    EXPECT_EQ(TextOf(first._questionCounterText), "Question");
    EXPECT_EQ(first.ShownAnswerCount(), 3);
    EXPECT_EQ(Answer(2)._textComp->textComp->text, "The third");
    EXPECT_EQ(Answer(0)._textComp->textComp->text, "QUIZ_A_700") << "a missing key shows the key";
    EXPECT_FALSE(Shown(first.AnswerButton(3))) << "a button without an answer stays hidden";
    EXPECT_FALSE(AcceptEnabled());
    // Raises the event although the button is disabled, so the page itself has to refuse a confirm
    // without a choice.
    Confirm();
    EXPECT_EQ(popup->CurrentQuestionIndex(), 0) << "nothing chosen: nothing to confirm";

    PassQuestion(2);
    EXPECT_EQ(popup->CurrentQuestionIndex(), 1);
    ASSERT_NE(popup->CurrentQuestion(), &first);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf()) << "the first page faded out and went back to the pool";
    // The second question got a page of its own because the first was still fading, and by now the
    // first one is idle.
    EXPECT_EQ(pool->IdleCount(typeid(QuizQuestionPage)), 1u);
    EXPECT_TRUE(Shown(&Page()));
    // The index counts the questions that were kept: 71 stands third in the catalogue but has
    // index 1.
    EXPECT_EQ(Page().QuestionIndex(), 1);
    EXPECT_EQ(Page()._backgroundElements->alpha, 1.0f);

    // Every answer of question 71 is right; finishing shows the button, marks the quiz completed
    // and logs the usage event.
    EXPECT_EQ(Content().CurrentQuizCompleted(), -1);
    // -1 above means that no quiz was completed. Question 71 has correctAnswerId -1, so answer 1
    // passes here just as answer 0 does in other tests.
    PassQuestion(1);
    EXPECT_TRUE(Shown(Page()._finishButton.Get()));
    EXPECT_EQ(Content().CurrentQuizCompleted(), 7);
    EXPECT_THAT(analytics->pageEvents, ElementsAre("quiz_complete"));
    EXPECT_TRUE(popup->IsVisible()) << "the popup waits for the finish button";
}

TEST_F(Quiz, AWrongAnswerShakesAndMarksTheButtonAndDoesNotAdvance) {
    OpenFromPage(204);
    QuizToggleUIButton& wrong = Answer(0);
    Pick(0);
    EXPECT_TRUE(AcceptEnabled());
    Confirm();
    EXPECT_TRUE(Shown(wrong._wrongGraphic.Get()));
    EXPECT_FALSE(Shown(wrong._correctGraphic.Get()));
    EXPECT_FALSE(AcceptEnabled());
    EXPECT_TRUE(wrong.IsShaking());
    // Stops in the middle of the shake, when the button is away from its resting place.
    Seconds(0.1);
    EXPECT_NE(wrong.rectTransform().AnchoredPosition().x, 0.0f) << "moves along the shake curve";
    Confirm();  // the accept button is off until another choice
    // 1.1 s after the confirm the shake has run out by itself. The confirm at 0.1 s neither
    // restarted it nor moved the quiz on.
    Seconds(1.0);
    EXPECT_FALSE(wrong.IsShaking());
    EXPECT_EQ(wrong.rectTransform().AnchoredPosition().x, 0.0f);
    EXPECT_EQ(popup->CurrentQuestionIndex(), 0);
    EXPECT_FALSE(Shown(Page()._correctAnswerScreen.Get()));

    // Choosing again takes the marks away; a shake cut short rests at x = 0.
    Confirm();
    // The confirm just before did nothing, as accept was still off. Picking answer 0 once more
    // allows a second judging, which starts a new shake for the next pick to cut short.
    Pick(0);
    Confirm();
    Seconds(0.1);
    Pick(1);
    EXPECT_FALSE(Shown(wrong._wrongGraphic.Get())) << "the group deselected it";
    // No time has passed since the pick, so the deselection itself must put the button back and
    // cannot leave that to a later frame.
    EXPECT_EQ(wrong.rectTransform().AnchoredPosition().x, 0.0f);
    Seconds(1.0);
    EXPECT_EQ(wrong.rectTransform().AnchoredPosition().x, 0.0f) << "no shake runs on after";
    EXPECT_EQ(Page().SelectedAnswer(), 1);
}

TEST_F(Quiz, ARightAnswerExplainsThenMovesOnOnce) {
    OpenFromPage(204);
    QuizQuestionPage& first = Page();
    PickAndConfirm(2);
    // Sent in the same frame as the first. If it were judged too, the quiz would advance twice and
    // skip question 71.
    Confirm();  // a second confirm while judging does nothing
    QuizSummaryScreen& card = *first._correctAnswerScreen;
    EXPECT_TRUE(Shown(&card));
    EXPECT_EQ(TextOf(card._textMain), "Correct!");
    EXPECT_EQ(TextOf(card._textSub), "The third stage took them to the Moon.")
        << "QUIZ_G_71: quiz 7, question 1";
    EXPECT_TRUE(Shown(Answer(2)._correctGraphic.Get()));
    EXPECT_FALSE(Answer(2).IsInteractable());
    // The wrong answers have faded out by now, while the right one stays beside the explanation.
    Seconds(0.4);
    EXPECT_FALSE(Shown(first.AnswerButton(0)));
    EXPECT_FALSE(Shown(first.AnswerButton(1)));
    EXPECT_TRUE(Shown(first.AnswerButton(2)));
    // 0.4 + 1.5 = 1.9 s, just short of the 2 s; the next step reaches 2.1 s, just past it.
    Seconds(1.5);
    EXPECT_EQ(popup->CurrentQuestionIndex(), 0) << "the explanation stays 2 s";
    Seconds(0.2);
    EXPECT_EQ(popup->CurrentQuestionIndex(), 1);
    EXPECT_EQ(popup->Questions().size(), 2u) << "advanced once";
    // Only about 0.1 s into the fade, so the old page is still partly visible.
    EXPECT_LT(first._backgroundElements->alpha, 1.0f) << "the old page's background fades";
}

TEST_F(Quiz, MoreAnswersThanButtonsShowsAsManyAsThereAreButtons) {
    OpenFromPage(206);
    EXPECT_TRUE(log.Contains(
        "[QuizQuestionPage] question 72 has 6 answers but the page has 4 buttons; the rest is left out"));
    EXPECT_EQ(Page().ShownAnswerCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shown(Page().AnswerButton(i))) << i;
    // There is no button 4, and the lookup answers null instead of reading past the end.
    EXPECT_EQ(Page().AnswerButton(4), nullptr);
    // The right answer, 1, is among the four that are shown. Quiz 8 has a single question, so the
    // finish button follows at once.
    PassQuestion(1);
    EXPECT_TRUE(Shown(Page()._finishButton.Get()));
}

TEST_F(Quiz, AnEmptyAnswerSlotIsLeftOutAndTheNextKeepsItsIndex) {
    OpenFromPage(205);
    EXPECT_TRUE(Shown(Page().AnswerButton(0)));
    EXPECT_TRUE(Shown(Page().AnswerButton(1)));
    EXPECT_FALSE(Shown(Page().AnswerButton(2)));
    ASSERT_TRUE(Shown(Page().AnswerButton(3)));
    // The answers are "a", "b", "" and "d", and the right one is 3. If the empty slot were closed
    // up, "d" would get index 2 and be judged wrong.
    EXPECT_EQ(Answer(3).Index, 3);
    EXPECT_EQ(TextOf(Page()._questionText), "") << "a question without text shows none";
    PickAndConfirm(3);
    EXPECT_TRUE(Shown(Page()._correctAnswerScreen.Get()));
}

// A quiz that cannot open, and the log line that says why.
struct BadQuiz {
    int quizID;
    const char* error;
};

class QuizWithBadData : public QuizFixture, public ::testing::WithParamInterface<BadQuiz> {};

TEST_P(QuizWithBadData, LogsAnErrorAndStaysClosed) {
    // Calls Show directly, because no page in the catalogue leads to these quizzes.
    popup->Show(GetParam().quizID, nullptr, nullptr, false);
    Seconds(0.6);
    EXPECT_TRUE(log.Contains(GetParam().error));
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(popupObject->ActiveSelf());
    EXPECT_EQ(popup->CurrentQuestion(), nullptr);
    // A popup that failed to open must not hold the focus either, or the screen below would stay
    // without it.
    EXPECT_FALSE(UIMasterController::Instance().HasFocus<QuizPopupView>());
}

// 42 is not in the catalogue, 9 has an empty list, and 10 names only the unknown 98 and 99. Once
// those are dropped, 10 ends up with the same message as 9.
INSTANTIATE_TEST_SUITE_P(Quizzes, QuizWithBadData,
                         ::testing::Values(BadQuiz{42, "[QuizPopupView] quiz 42 not found"},
                                           BadQuiz{9, "[QuizPopupView] quiz 9 has no questions"},
                                           BadQuiz{10, "[QuizPopupView] quiz 10 has no questions"}));

TEST_F(Quiz, APageFromThePoolIsClearedBeforeItIsFilled) {
    OpenFromPage(206);
    QuizQuestionPage& used = Page();
    // Leaves as much behind as one page can: a selection, a wrong mark and a button off its place,
    // with all four buttons in use.
    PickAndConfirm(0);  // wrong: marked and shaking
    Seconds(0.2);
    popup->ShowDebugView();
    Seconds(0.5);
    EXPECT_FALSE(popupObject->ActiveSelf());
    EXPECT_EQ(pool->IdleCount(typeid(QuizQuestionPage)), 1u);

    OpenFromPage(205);
    // Comparing addresses makes sure the checks below look at the used page; on a fresh one they
    // would prove nothing.
    ASSERT_EQ(&Page(), &used) << "the pool hands the same page out again";
    EXPECT_FALSE(Shown(used.AnswerButton(2))) << "slot 2 of the earlier question is gone";
    EXPECT_FALSE(Shown(Answer(0)._wrongGraphic.Get()));
    EXPECT_EQ(Answer(0).rectTransform().AnchoredPosition().x, 0.0f);
    EXPECT_EQ(TextOf(used._questionText), "");
    EXPECT_EQ(TextOf(used._questionCounterText), "");
    EXPECT_EQ(used.SelectedAnswer(), -1);
    EXPECT_FALSE(AcceptEnabled());
    EXPECT_FALSE(Shown(used._correctAnswerScreen.Get()));
    EXPECT_FALSE(Shown(used._finishButton.Get()));
}

TEST_F(Quiz, ClosingWhileTheExplanationShowsStopsTheQuiz) {
    OpenFromPage(204);
    PickAndConfirm(2);
    // Closes halfway through the 2 s explanation. The 2 s that follow reach 3 s, well past the
    // moment when the quiz would have moved on.
    Seconds(1.0);
    popup->ShowDebugView();
    Seconds(2.0);
    EXPECT_FALSE(popupObject->ActiveSelf());
    EXPECT_EQ(popup->CurrentQuestion(), nullptr);
    EXPECT_EQ(Content().CurrentQuizCompleted(), -1);

    // Closing right after moving on: the old page, half faded, does not come back with the next opening.
    OpenFromPage(204);
    PassQuestion(2);
    PickAndConfirm(0);
    Seconds(2.05);
    popup->ShowDebugView();
    Seconds(0.5);
    OpenFromPage(204);
    // An old page that was still active under the content would make this 2.
    EXPECT_EQ(ShownPages(), 1);
    EXPECT_EQ(popup->CurrentQuestionIndex(), 0);
}

TEST_F(Quiz, ReopenedWhileClosingShowsOneQuestionPage) {
    OpenFromPage(204);
    popup->ShowDebugView();
    Seconds(0.1);  // the popup and its page are still fading out
    // Guards the premise: if the fade-out ever became shorter than 0.1 s, the test would stop here
    // instead of passing without a reopening during the fade.
    ASSERT_TRUE(popupObject->ActiveSelf());
    OpenFromPage(204);
    EXPECT_EQ(ShownPages(), 1);
    EXPECT_EQ(popup->CurrentQuestionIndex(), 0);
}

TEST_F(Quiz, TheBackKeyClosesThePopup) {
    OpenFromPage(204);
    platform.QueueKeyDown(Rv::KeyCode::Escape);
    // A frame between key down and key up lets the press be seen on its own.
    Frame();
    platform.QueueKeyUp(Rv::KeyCode::Escape);
    Frame();
    Seconds(0.5);
    EXPECT_FALSE(popupObject->ActiveSelf());
}

TEST_F(Quiz, TheMainMenuOpensTheBuiltPopup) {
    Rv::GameObject& menu = Make("MainUI", &canvasObject->GetTransform());
    auto* mainUI = menu.AddComponent<MainUI>();
    Redvale::ConnectQuizPopup(*mainUI, *popup);
    Frame();  // the controller's first frame closes its popups
    // ShowQuizPopup gets the quiz and not the page, so the current page is set by hand, as
    // OpenFromPage does.
    Content().SetCurrentPage(*Content().GetPage(204));
    mainUI->ShowQuizPopup(7, nullptr);
    Seconds(0.6);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(popup->CurrentQuizID(), 7);
    EXPECT_EQ(mainUI->_quizPopup.Get(), popup);
    // The close control of the popup.
    popup->_backButton->onButtonPressed.Raise();
    Seconds(0.5);
    EXPECT_FALSE(popupObject->ActiveSelf());
}

}  // namespace
}  // namespace QuizTesting
