/*
 * Runs a quiz from opening to completion, one question page at a time. Show collects the questions
 * and opens the popup; LoadQuestion puts up a page, whose confirmed choice comes back to OnAnswer.
 * A right choice leads, by way of the page's delayed callback, to ShowNextQuestion and after the
 * last question to CompleteQuiz. Page callbacks can arrive after a close or a new opening, so the
 * flow checks _isOpen and _session before it goes on. Hide stops the flow at once, but the pages
 * are dropped when the fade-out ends.
 */
#include "timeline/quiz/QuizPopupView.h"

#include <typeindex>

#include "core/app/AppManager.h"
#include "core/pools/UIPool.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/ui/RectTransform.h"
#include "services/content/ContentManager.h"
#include "timeline/quiz/QuizQuestionPage.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/widgets/UIButton.h"

using Tenvar::Engine::AppManager;
using Tenvar::PoolSystem::UIPool;

void QuizPopupView::Initialize() {
    UIPopupView::Initialize();
    _transformationAnimator = Rv::Ref<TransformationUIElementAnimator>(
        GetGameObject().GetComponent<TransformationUIElementAnimator>());
    if (_backButton) {
        const Rv::Ref<QuizPopupView> self(this);
        _backConnection = _backButton->onButtonPressed.Subscribe([self] {
            if (self) self->ShowDebugView();
        });
    }
    const Rv::Rect area = _contentTransform ? _contentTransform->GetRect() : Rv::Rect{};
    Rv::Debug::Log(Rv::Str("Preffered size for slideshow ", area.width, " ", area.height));
}

void QuizPopupView::Show(Action /*completeCallback*/, bool /*skipAnimation*/) {}

void QuizPopupView::Show(int quizID, Rv::RectTransform* callerTransform, Action completeCallback,
                         bool skipAnimation) {
    // Comes first because Initialize finds the animator that is given the caller's rectangle
    // below.
    if (!IsInitialized()) Initialize();
    // A page of an earlier opening goes before anything of this one is shown.
    DropCurrentQuestion();
    _currentQuizID = quizID;
    // On failure PrepareQuiz has already emptied the question state, so the base Hide is enough. A
    // popup that was open with another quiz is closed here without animation.
    if (!PrepareQuiz(quizID)) {
        _isOpen = false;
        UIPopupView::Hide(nullptr, true);
        return;
    }
    if (TransformationUIElementAnimator* animator = _transformationAnimator.Get())
        animator->SetCallerRectTransform(callerTransform);
    _isOpen = true;
    // Raised before LoadQuestion, which stores the new number in the page's answer callback. A
    // callback from opening 1 that arrives during opening 2 compares 1 with 2 and is ignored.
    ++_session;
    UIPopupView::Show(std::move(completeCallback), skipAnimation);
    LoadQuestion();
}

// Resets the old quiz before the lookup, so a failure leaves no questions behind. Questions
// missing from the catalogue are skipped and the others close up: ids 7, 8, 9 without 8 give 7 at
// index 0 and 9 at index 1.
bool QuizPopupView::PrepareQuiz(int quizID) {
    _questions.clear();
    _currentQuestionIndex = 0;
    _currentQuiz.reset();
    const Tenvar::ContentManager* content = AppManager::Content();
    const Tenvar::CMSQuiz* quiz = content ? content->GetQuiz(quizID) : nullptr;
    if (!quiz) {
        Rv::Debug::LogError(Rv::Str("[QuizPopupView] quiz ", quizID, " not found"));
        return false;
    }
    _currentQuiz = *quiz;
    for (const int questionID : quiz->questions) {
        if (const Tenvar::CMSQuizQuestion* question = content->GetQuizQuestion(questionID))
            _questions.push_back({*question});
        else
            Rv::Debug::LogWarning(
                Rv::Str("[QuizPopupView] quiz ", quizID, ": question ", questionID, " not found"));
    }
    if (_questions.empty()) {
        Rv::Debug::LogError(Rv::Str("[QuizPopupView] quiz ", quizID, " has no questions"));
        return false;
    }
    return true;
}

QuizQuestionPage* QuizPopupView::SpawnPage() {
    if (!_quizQuestionPageTemplate) return nullptr;
    if (UIPool* pool = UIPool::Instance()) return pool->Spawn<QuizQuestionPage>(*_quizQuestionPageTemplate);
    // No pool in this scene: a fresh page each time; a finished one destroys itself.
    Rv::GameObject& root = Rv::Instantiate(_quizQuestionPageTemplate->prefab);
    root.SetActive(false);
    return root.GetComponent<QuizQuestionPage>();
}

void QuizPopupView::LoadQuestion() {
    if (_currentQuestionIndex < 0 || _currentQuestionIndex >= static_cast<int>(_questions.size())) return;
    QuizQuestionPage* page = SpawnPage();
    // The popup is already open here, so without a page it closes instead of staying empty.
    if (!page) {
        Rv::Debug::LogError("[QuizPopupView] no question page to show");
        Hide(nullptr, false);
        return;
    }
    if (_contentTransform) page->GetTransform().SetParent(&_contentTransform->GetTransform(), false);
    _currentQuestion = Rv::Ref<QuizQuestionPage>(page);
    const Rv::Ref<QuizPopupView> self(this);
    const int session = _session;
    page->Show(
        _questions[static_cast<size_t>(_currentQuestionIndex)].question, _currentQuestionIndex,
        _currentQuizID,
        [self, session](int answer) {
            if (self && self->_session == session) self->OnAnswer(answer);
        },
        [self] {
            if (self) self->ShowDebugView();
        },
        nullptr, false);
}

void QuizPopupView::OnAnswer(int answerIndex) {
    QuizQuestionPage* page = _currentQuestion.Get();
    // Hide empties _questions, so this test also protects the indexing below: while _isOpen is
    // set, _currentQuestionIndex lies within the list.
    if (!_isOpen || !page) return;
    const Tenvar::CMSQuizQuestion& question = _questions[static_cast<size_t>(_currentQuestionIndex)].question;
    if (answerIndex < 0 || answerIndex >= static_cast<int>(question.answers.size())) {
        Rv::Debug::LogError(
            Rv::Str("[QuizPopupView] question ", question.id, " has no answer ", answerIndex));
        return;
    }
    // A wrong answer moves nothing on: the page and the index stay, and the player can choose
    // again.
    if (!question.IsCorrectAnswer(answerIndex)) {
        page->OnWrongAnswer();
        return;
    }
    const Rv::Ref<QuizPopupView> self(this);
    const int session = _session;
    page->OnCorrentAnswer([self, session] {
        if (self && self->_isOpen && self->_session == session) self->ShowNextQuestion();
    });
}

// With three questions, index 0 gives 1 < 3 and moves on, while index 2 gives 3 < 3, which is
// false, and completes the quiz. The last page stays current because it carries the finish button.
void QuizPopupView::ShowNextQuestion() {
    if (_currentQuestionIndex + 1 < static_cast<int>(_questions.size())) {
        if (QuizQuestionPage* page = _currentQuestion.Get()) {
            // Noted before the animated hide, since _currentQuestion is about to let go of the
            // page and DropCurrentQuestion must still find it if the popup closes early.
            _leavingPages.push_back(_currentQuestion);
            page->Hide(nullptr, false);
        }
        _currentQuestion.Reset();
        ++_currentQuestionIndex;
        LoadQuestion();
        return;
    }
    CompleteQuiz();
}

void QuizPopupView::CompleteQuiz() {
    Tenvar::ContentManager* content = AppManager::Content();
    Tenvar::Engine::RedvaleSaveManager* save = AppManager::Save();
    const int pageID = content ? content->CurrentPageID() : -1;
    // Read before SaveUnlockedVideo below, which could make the video count as unlocked and so
    // suppress the message. Without a save manager the video counts as locked.
    const bool videoLocked = !(save && save->IsVideoUnlocked(pageID));
    if (content) content->SetCurrentQuizCompleted(_currentQuizID);
    // Kept at once, so the unlock survives even if the app ends before the page shows again; only
    // for the page whose quiz this is.
    const Tenvar::Engine::AppConfig* config = AppManager::Config();
    const Tenvar::CMSPage* page = content ? content->CurrentPage() : nullptr;
    if (save && config && config->SaveUserProgress() && page && page->quizID == _currentQuizID)
        save->SaveUnlockedVideo(pageID);
    if (QuizQuestionPage* current = _currentQuestion.Get()) {
        const Rv::Ref<QuizPopupView> self(this);
        const int session = _session;
        current->OnQuizComplete(videoLocked, [self, session] {
            if (self) self->CloseFromFlow(session);
        });
    }
    if (Tenvar::IAnalyticsLogger* analytics = AppManager::AnalyticsLog())
        analytics->LogCurrentPageEvent(Tenvar::AnalyticsEvent::quiz_complete);
}

void QuizPopupView::CloseFromFlow(int session) {
    // The user may have closed it (or opened another quiz) while the card was up.
    if (_isOpen && _session == session) Hide(nullptr, false);
}

void QuizPopupView::Hide(Action completeCallback, bool skipAnimation) {
    // Cleared first, so an answer or a delayed step that arrives during the fade-out is ignored.
    _isOpen = false;
    UIPopupView::Hide(std::move(completeCallback), skipAnimation);
    if (!IsInitialized()) return;
    _questions.clear();
    _currentQuestionIndex = 0;
}

void QuizPopupView::FadeOutComplete(Action completeCallback) {
    // Pages go before the base runs on: the completion callback may open the popup again, and
    // dropping pages after that would remove the new one.
    DropCurrentQuestion();
    UIPopupView::FadeOutComplete(std::move(completeCallback));
}

// Pages that finished fading stay listed until this point; the IsVisible test passes over them.
void QuizPopupView::DropCurrentQuestion() {
    if (QuizQuestionPage* page = _currentQuestion.Get()) page->Hide(nullptr, true);
    _currentQuestion.Reset();
    // A page still fading out when the popup closes would stop half-way and show up again with
    // the popup's next opening.
    for (const Rv::Ref<QuizQuestionPage>& leaving : _leavingPages)
        if (leaving && leaving->IsVisible()) leaving->Hide(nullptr, true);
    _leavingPages.clear();
}

void QuizPopupView::ShowDebugView() {
    Hide(nullptr, false);
}

void QuizPopupView::Input_OnEscapePressed() {
    // typeid(*this) gives the dynamic type, so a derived view asks for focus under its own type.
    if (UIMasterController::Instance().HasFocus(std::type_index(typeid(*this)))) ShowDebugView();
}
