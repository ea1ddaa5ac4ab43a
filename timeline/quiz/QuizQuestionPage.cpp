/*
 * Shows one question and takes it through choosing, confirming and the reaction to the verdict,
 * which its owner gives. Show fills the page and keeps the owner's callbacks; a tapped answer sets
 * _selectedAnswer and enables accept, and the confirmed index goes to the owner, which calls
 * OnWrongAnswer or OnCorrentAnswer. Pauses and the fade run as routines whose handles are kept, so
 * ClearPage can stop them when a pooled page is used again. After the last question OnQuizComplete
 * stores what the finish button will run. A completed fade-out ends in Cache, which pools or
 * destroys the page.
 */
#include "timeline/quiz/QuizQuestionPage.h"

#include <algorithm>
#include <string>

#include "core/app/AppManager.h"
#include "core/pools/UIPool.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "timeline/quiz/QuizSummaryScreen.h"
#include "timeline/quiz/QuizToggleUIButton.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

using Tenvar::LocalizationLabelType;
using Tenvar::ZarodoRirodozozevoDaduvur;
using Tenvar::Engine::AppManager;
using Tenvar::Extensions::BehaviourExtensions;

namespace {

std::string Label(LocalizationLabelType label) {
    const ZarodoRirodozozevoDaduvur* texts = AppManager::Localization();
    return texts ? texts->Get(label) : std::string(EnumName(label));
}

// The counter shows nothing rather than the bare key when its label is missing.
std::string CounterLabel() {
    const ZarodoRirodozozevoDaduvur* texts = AppManager::Localization();
    if (!texts) return {};
    std::string text = texts->Get(LocalizationLabelType::QUESTION);
    return text == EnumName(LocalizationLabelType::QUESTION) ? std::string() : text;
}

void SetAlpha(const Rv::Ref<Rv::CanvasGroup>& group, float alpha) {
    if (group) group->alpha = alpha;
}

}  // namespace

// These subscriptions serve each question the page shows; those of the answers are renewed by Show
// and cut by DisconnectAnswers.
void QuizQuestionPage::Initialize() {
    UIAnimatedElement::Initialize();
    const Rv::Ref<QuizQuestionPage> self(this);
    if (_acceptButton)
        _acceptConnection = _acceptButton->onButtonPressed.Subscribe([self] {
            if (self) self->OnAnswerConfirmed();
        });
    if (_finishButton)
        _finishConnection = _finishButton->onButtonPressed.Subscribe([self] {
            if (self) self->OnFinishQuizClick();
        });
    if (_closeButton)
        _closeConnection = _closeButton->onButtonPressed.Subscribe([self] {
            if (self) self->OnClosePressed();
        });
}

// Out of range gives null, and that covers the -1 which stands for no choice, so callers test the
// pointer alone.
QuizToggleUIButton* QuizQuestionPage::AnswerButton(int index) const {
    if (index < 0 || index >= static_cast<int>(_answersButtons.size())) return nullptr;
    return _answersButtons[static_cast<size_t>(index)].Get();
}

void QuizQuestionPage::Show(const Tenvar::CMSQuizQuestion& question, int questionIndex, int quizID,
                            AnswerCallback answerClickCallback, Action closeClickCallback,
                            Action completeCallback, bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    _question = question;
    _questionIndex = questionIndex;
    _quizID = quizID;
    _answerClickCallback = std::move(answerClickCallback);
    _closeClickCallback = std::move(closeClickCallback);
    // A page from the pool still shows what its last question left.
    ClearPage();

    const ZarodoRirodozozevoDaduvur* texts = AppManager::Localization();
    // A question with an empty text keeps the blank text and counter that ClearPage left. Without
    // localization the key is shown, for id 12 QUIZ_Q_12.
    if (!question.question.empty()) {
        const std::string key = Rv::Str("QUIZ_Q_", question.id);
        if (_questionText) _questionText->SetText(texts ? texts->GetQuizQuestion(question.id) : key);
        if (_questionCounterText) _questionCounterText->SetText(CounterLabel());
    }

    const int answers = static_cast<int>(question.answers.size());
    const int buttons = static_cast<int>(_answersButtons.size());
    if (answers > buttons)
        Rv::Debug::LogWarning(Rv::Str("[QuizQuestionPage] question ", question.id, " has ", answers,
                                      " answers but the page has ", buttons,
                                      " buttons; the rest is left out"));
    _shownAnswers = std::min(answers, buttons);
    for (int i = 0; i < _shownAnswers; ++i) {
        // An empty answer is skipped but keeps its place, so button and answer indices stay equal:
        // of A, empty, C the buttons 0 and 2 are shown, and C reports 2.
        if (question.answers[static_cast<size_t>(i)].empty()) continue;
        QuizToggleUIButton* button = AnswerButton(i);
        if (!button) continue;
        button->Show();
        // Done before the subscription below, so that clearing the state cannot reach
        // OnToggleSelected.
        button->SetSelected(false);
        button->SetText(texts ? texts->GetQuizAnswer(question.id, i) : Rv::Str("QUIZ_A_", question.id, i));
        button->Index = i;
        const Rv::Ref<QuizQuestionPage> self(this);
        // Kept so it can be cut again: left connected, a pooled page would gather one more handler
        // on a button with each question and report one tap several times.
        _answerConnections.push_back(button->onToggleSelected.Subscribe([self](UIToggleButton& b) {
            if (self) self->OnToggleSelected(b);
        }));
        button->SetInteractable(true);
    }
    // Reports a question that cannot be solved on this page, such as right answer 4 with buttons 0
    // to 3. The first test must stay first, as it keeps the index in the last one within the
    // answers.
    if (question.correctAnswerId >= _shownAnswers ||
        (question.correctAnswerId >= 0 &&
         question.answers[static_cast<size_t>(question.correctAnswerId)].empty()))
        Rv::Debug::LogError(Rv::Str("[QuizQuestionPage] question ", question.id, ": the right answer ",
                                    question.correctAnswerId, " has no button"));
}

// Brings a reused page back to its starting state. Pending routines are killed first, so that a
// delay or fade of the last question cannot touch the new one.
void QuizQuestionPage::ClearPage() {
    BehaviourExtensions::KillRoutine(*this, _rightAnswerRoutine);
    BehaviourExtensions::KillRoutine(*this, _fadeRoutine);
    BehaviourExtensions::KillRoutine(*this, _finishRoutine);
    _selectedAnswer = -1;
    _finishQuizCallback = nullptr;
    _shownAnswers = 0;
    SetAcceptInteractable(false);
    if (_correctAnswerScreen) _correctAnswerScreen->Hide(nullptr, true);
    if (_finishButton) _finishButton->Hide(nullptr, true);
    SetAlpha(_backgroundElements, 1.0f);
    SetAlpha(_backgroundElements2, 1.0f);
    if (_questionText) _questionText->SetText("");
    if (_questionCounterText) _questionCounterText->SetText("");
    // Handlers go before the buttons are deselected, so resetting them is not taken for a choice.
    DisconnectAnswers();
    for (const Rv::Ref<QuizToggleUIButton>& button : _answersButtons)
        if (button) {
            button->SetSelected(false);
            button->Hide(nullptr, true);
        }
}

void QuizQuestionPage::FadeInComplete(Action completeCallback) {
    UIAnimatedElement::FadeInComplete(std::move(completeCallback));
    // Nothing can be chosen while the page fades in, so there is nothing to confirm yet.
    SetAcceptInteractable(_selectedAnswer >= 0);
}

// A new choice switches accept on again, which gives the player another try after a wrong answer.
void QuizQuestionPage::OnToggleSelected(UIToggleButton& button) {
    _selectedAnswer = button.Index;
    SetAcceptInteractable(true);
}

void QuizQuestionPage::SetAcceptInteractable(bool v) {
    _acceptEnabled = v;
    if (_acceptButton) _acceptButton->SetInteractable(v);
}

void QuizQuestionPage::OnAnswerConfirmed() {
    // Disabled while judging or after an answer, so one choice is confirmed once.
    if (_selectedAnswer < 0 || !_acceptEnabled) return;
    // The popup judges within this call: once it has given a verdict, OnWrongAnswer or
    // OnCorrentAnswer has switched accept off before the call returns.
    if (_answerClickCallback) _answerClickCallback(_selectedAnswer);
}

void QuizQuestionPage::OnClosePressed() {
    if (_closeClickCallback) _closeClickCallback();
}

void QuizQuestionPage::OnWrongAnswer() {
    SetAcceptInteractable(false);
    QuizToggleUIButton* button = AnswerButton(_selectedAnswer);
    if (!button) return;
    button->ShowWrongGraphic();
    button->Shake();
}

void QuizQuestionPage::OnCorrentAnswer(Action animCompleteCallback) {
    SetAcceptInteractable(false);
    if (QuizToggleUIButton* selected = AnswerButton(_selectedAnswer)) selected->ShowCorrectGraphic();
    if (_correctAnswerScreen) {
        const ZarodoRirodozozevoDaduvur* texts = AppManager::Localization();
        // The descriptions count questions from 1, so index 0 asks for number 1.
        const int number = _questionIndex + 1;
        _correctAnswerScreen->Show(Label(LocalizationLabelType::GOOD_ANSWER),
                                   texts ? texts->GetQuizGoodAnswerDescription(_quizID, number)
                                         : Rv::Str("QUIZ_G_", _quizID, number),
                                   nullptr, false);
    }
    // The chosen button stays up with its mark but cannot be tapped, and the others go.
    // AfterRightAnswer hides it when the delay is over.
    for (int i = 0; i < _shownAnswers; ++i) {
        QuizToggleUIButton* button = AnswerButton(i);
        if (!button) continue;
        if (i == _selectedAnswer)
            button->SetInteractable(false);
        else
            button->Hide();
    }
    BehaviourExtensions::KillRoutine(*this, _rightAnswerRoutine);
    const Rv::Ref<QuizQuestionPage> self(this);
    _rightAnswerRoutine =
        BehaviourExtensions::Delay(*this, kNextQuestionDelay, [self, next = std::move(animCompleteCallback)] {
            if (self) self->AfterRightAnswer(next);
        });
}

void QuizQuestionPage::AfterRightAnswer(Action next) {
    _rightAnswerRoutine.Reset();
    if (QuizToggleUIButton* selected = AnswerButton(_selectedAnswer)) selected->Hide();
    StartBackgroundFade();
    // Comes last because in the popup it leads to hiding this page for the next question, or to
    // OnQuizComplete after the last.
    if (next) next();
}

void QuizQuestionPage::StartBackgroundFade() {
    // Two fades at once would each take a step per frame and double the speed.
    BehaviourExtensions::KillRoutine(*this, _fadeRoutine);
    _fadeRoutine = StartRoutine(FadeBackgrounds(Rv::Ref<QuizQuestionPage>(this)));
}

// The Ref is a value parameter, so the coroutine keeps its own copy across waits; the loop tests
// it after each one because the page may be gone by then.
Rv::Routine QuizQuestionPage::FadeBackgrounds(Rv::Ref<QuizQuestionPage> self) {
    // The first group paces both; without it there is nothing to fade.
    while (self && self->_backgroundElements && self->_backgroundElements->alpha > 0.0f) {
        // Scaled by frame time, so a fade from 1 to 0 takes about 1 / kBackgroundFadeSpeed seconds
        // whatever the frame rate. The clamp below turns 0.03 less a step of 0.04 into 0, not
        // -0.01.
        const float step = kBackgroundFadeSpeed * Rv::Time::DeltaTime();
        for (Rv::CanvasGroup* group : {self->_backgroundElements.Get(), self->_backgroundElements2.Get()})
            if (group) group->alpha = std::max(0.0f, group->alpha - step);
        co_await Rv::WaitForNextFrame{};
    }
    if (self) self->_fadeRoutine.Reset();
}

// Prepares the ending and shows the finish button; the callback waits until that is pressed. With
// the message the order is press, kFinishDelay, unlocked card, kVideoUnlockedDelay, callback;
// without it the callback follows kFinishDelay directly.
void QuizQuestionPage::OnQuizComplete(bool showVideoUnlockedMessage, Action animCompleteCallback) {
    if (showVideoUnlockedMessage) {
        const Rv::Ref<QuizQuestionPage> self(this);
        _finishQuizCallback = [self, done = std::move(animCompleteCallback)] {
            if (!self) return;
            if (self->_correctAnswerScreen)
                self->_correctAnswerScreen->Show(Label(LocalizationLabelType::NEW_VIDEO_UNLOCKED), "",
                                                 nullptr, false);
            self->_finishRoutine = BehaviourExtensions::Delay(*self, kVideoUnlockedDelay, [self, done] {
                if (!self) return;
                self->_finishRoutine.Reset();
                if (done) done();
            });
        };
    } else {
        _finishQuizCallback = std::move(animCompleteCallback);
        // OnFinishQuizClick takes an empty callback as nothing to finish and would leave the
        // button up, so an empty one is replaced by a no-op.
        if (!_finishQuizCallback) _finishQuizCallback = [] {};
    }
    if (_finishButton) _finishButton->Show();
}

void QuizQuestionPage::OnFinishQuizClick() {
    if (!_finishQuizCallback) return;
    // Taken at once, so a second press during the delay finds nothing to run.
    Action finish = std::move(_finishQuizCallback);
    // Set explicitly, since a moved-from callable need not be empty.
    _finishQuizCallback = nullptr;
    if (_finishButton) _finishButton->Hide();
    BehaviourExtensions::KillRoutine(*this, _finishRoutine);
    const Rv::Ref<QuizQuestionPage> self(this);
    _finishRoutine = BehaviourExtensions::Delay(*this, kFinishDelay, [self, finish = std::move(finish)] {
        if (!self) return;
        // The handle is released before finish runs, because finish may store the second delay in
        // the same field; a reset afterwards would lose that handle, and ClearPage could no longer
        // stop the delay.
        self->_finishRoutine.Reset();
        finish();
    });
}

void QuizQuestionPage::FadeOutComplete(Action completeCallback) {
    UIAnimatedElement::FadeOutComplete(std::move(completeCallback));
    // Comes last, since it hands the page to the pool or destroys it.
    Cache();
}

void QuizQuestionPage::DisconnectAnswers() {
    for (Rv::ScopedConnection& c : _answerConnections) c.Disconnect();
    _answerConnections.clear();
}

void QuizQuestionPage::Cache() {
    DisconnectAnswers();
    // The callbacks are dropped so that a pooled page neither holds on to what they captured nor
    // calls back into an earlier opening.
    _answerClickCallback = nullptr;
    _closeClickCallback = nullptr;
    _finishQuizCallback = nullptr;
    GetGameObject().SetActive(false);
    if (Tenvar::PoolSystem::UIPool* pool = Tenvar::PoolSystem::UIPool::Instance())
        pool->Add(*this);
    else
        Rv::Destroy(GetGameObject());  // nowhere to keep it: the next question builds a new page
}
