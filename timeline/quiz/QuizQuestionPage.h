#pragma once
// One question of a quiz: the counter, the question, the answer buttons, the accept and finish
// buttons and the summary card. Pages are pooled: a page taken again is cleared before it is filled.
#include <functional>
#include <vector>

#include "core/pools/IRenewableObject.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "services/content/CMSData.h"
#include "ui/views/UIAnimatedElement.h"

namespace Rv {
class CanvasGroup;
}
class QuizSummaryScreen;
class QuizToggleUIButton;
class UIButton;
class UIText;
class UIToggleButton;

class QuizQuestionPage : public UIAnimatedElement, public Tenvar::PoolSystem::IRenewableObject {
public:
    using UIAnimatedElement::Show;
    using AnswerCallback = std::function<void(int answerIndex)>;

    static constexpr float kNextQuestionDelay = 2.0f;
    static constexpr float kVideoUnlockedDelay = 2.0f;
    static constexpr float kFinishDelay = 0.3f;
    /// Alpha lost per second by the background groups after a right answer.
    static constexpr float kBackgroundFadeSpeed = 2.0f;

    // Scene data.
    Rv::Ref<UIText> _questionCounterText;
    Rv::Ref<UIText> _questionText;
    std::vector<Rv::Ref<QuizToggleUIButton>> _answersButtons;
    Rv::Ref<UIButton> _acceptButton;
    Rv::Ref<UIButton> _finishButton;
    Rv::Ref<UIButton> _closeButton;  ///< optional
    Rv::Ref<QuizSummaryScreen> _correctAnswerScreen;
    Rv::Ref<Rv::CanvasGroup> _backgroundElements;
    Rv::Ref<Rv::CanvasGroup> _backgroundElements2;

    void Initialize() override;
    virtual void Show(const Tenvar::CMSQuizQuestion& question, int questionIndex, int quizID,
                      AnswerCallback answerClickCallback, Action closeClickCallback, Action completeCallback,
                      bool skipAnimation);
    void FadeInComplete(Action completeCallback) override;
    void FadeOutComplete(Action completeCallback) override;
    void Cache() override;

    void OnAnswerConfirmed();
    void OnClosePressed();
    void OnFinishQuizClick();
    void OnCorrentAnswer(Action animCompleteCallback);
    void OnWrongAnswer();
    void OnQuizComplete(bool showVideoUnlockedMessage, Action animCompleteCallback);

    [[nodiscard]] int SelectedAnswer() const noexcept { return _selectedAnswer; }
    [[nodiscard]] int QuestionIndex() const noexcept { return _questionIndex; }
    [[nodiscard]] int QuizID() const noexcept { return _quizID; }
    [[nodiscard]] const Tenvar::CMSQuizQuestion& Question() const noexcept { return _question; }
    /// How many answers of the question have a button (and a text); the rest was left out.
    [[nodiscard]] int ShownAnswerCount() const noexcept { return _shownAnswers; }
    [[nodiscard]] bool HasFinishCallback() const noexcept { return static_cast<bool>(_finishQuizCallback); }
    /// The button of answer `index`, or nullptr when there is none.
    [[nodiscard]] QuizToggleUIButton* AnswerButton(int index) const;

private:
    void ClearPage();
    void OnToggleSelected(UIToggleButton& button);
    void SetAcceptInteractable(bool v);
    void AfterRightAnswer(Action next);
    void StartBackgroundFade();
    void DisconnectAnswers();
    static Rv::Routine FadeBackgrounds(Rv::Ref<QuizQuestionPage> self);

    Tenvar::CMSQuizQuestion _question;
    AnswerCallback _answerClickCallback;
    Action _closeClickCallback;
    Action _finishQuizCallback;
    int _selectedAnswer = -1;
    int _questionIndex = 0;
    int _quizID = -1;
    int _shownAnswers = 0;
    bool _acceptEnabled = false;
    std::vector<Rv::ScopedConnection> _answerConnections;
    Rv::ScopedConnection _acceptConnection;
    Rv::ScopedConnection _finishConnection;
    Rv::ScopedConnection _closeConnection;
    Rv::RoutineHandle _rightAnswerRoutine;
    Rv::RoutineHandle _fadeRoutine;
    Rv::RoutineHandle _finishRoutine;
};
