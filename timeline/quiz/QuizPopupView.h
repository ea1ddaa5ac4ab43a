#pragma once
// The quiz of an event page: grows out of the page's quiz button and asks the quiz's questions one
// page after another. Completing it marks the quiz completed in the catalogue, so the page unlocks
// its video when it shows again.
#include <memory>
#include <optional>
#include <vector>

#include "core/pools/PoolTemplates.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "services/content/CMSData.h"
#include "ui/views/UIPopupView.h"

namespace Rv {
class RectTransform;
}
class QuizQuestionPage;
class TransformationUIElementAnimator;
class UIButton;

class QuizPopupView : public UIPopupView {
public:
    using UIPopupView::Hide;
    using UIPopupView::Show;

    struct QuizQuestionItem {
        Tenvar::CMSQuizQuestion question;
    };

    // Scene data.
    Rv::Ref<UIButton> _backButton;
    Rv::Ref<Rv::RectTransform> _contentTransform;  ///< parent of the question page
    std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> _quizQuestionPageTemplate;

    void Initialize() override;
    /// Opens quiz `quizID` growing out of `callerTransform` (may be null). A quiz that is not in the
    /// catalogue, or none of whose questions is, logs an error and leaves the popup closed.
    virtual void Show(int quizID, Rv::RectTransform* callerTransform, Action completeCallback,
                      bool skipAnimation);
    /// Does nothing: the popup opens only for a quiz.
    void Show(Action completeCallback, bool skipAnimation) override;
    void Hide(Action completeCallback, bool skipAnimation) override;
    void FadeOutComplete(Action completeCallback) override;
    /// Closes the popup (the close control).
    void ShowDebugView();
    void Input_OnEscapePressed() override;

    [[nodiscard]] QuizQuestionPage* CurrentQuestion() const noexcept { return _currentQuestion.Get(); }
    [[nodiscard]] int CurrentQuizID() const noexcept { return _currentQuizID; }
    [[nodiscard]] int CurrentQuestionIndex() const noexcept { return _currentQuestionIndex; }
    [[nodiscard]] const std::vector<QuizQuestionItem>& Questions() const noexcept { return _questions; }
    /// Open: shown and not closing.
    [[nodiscard]] bool IsOpen() const noexcept { return _isOpen; }

private:
    bool PrepareQuiz(int quizID);
    void LoadQuestion();
    [[nodiscard]] QuizQuestionPage* SpawnPage();
    void OnAnswer(int answerIndex);
    void ShowNextQuestion();
    void CompleteQuiz();
    void DropCurrentQuestion();
    void CloseFromFlow(int session);

    std::optional<Tenvar::CMSQuiz> _currentQuiz;
    Rv::Ref<QuizQuestionPage> _currentQuestion;
    std::vector<Rv::Ref<QuizQuestionPage>> _leavingPages;  ///< pages of earlier questions still fading out
    int _currentQuizID = -1;
    std::vector<QuizQuestionItem> _questions;
    int _currentQuestionIndex = 0;
    Rv::Ref<TransformationUIElementAnimator> _transformationAnimator;
    Rv::ScopedConnection _backConnection;
    bool _isOpen = false;
    int _session = 0;  ///< counts openings, so a late callback of an earlier one does nothing
};
