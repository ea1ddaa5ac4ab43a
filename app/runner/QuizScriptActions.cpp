/*
 * Gives scripts a step that answers the quiz question on screen. On each Tick it searches the
 * loaded scenes for an open popup, and acts only once the popup and its question page have stopped
 * fading and the wanted button takes input. Until then it keeps running, up to a deadline. Nothing
 * found is kept between Ticks, so a popup that closes or a page that changes meanwhile does no
 * harm.
 */
#include "app/runner/QuizScriptActions.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/Script.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "timeline/quiz/QuizPopupView.h"
#include "timeline/quiz/QuizQuestionPage.h"
#include "timeline/quiz/QuizToggleUIButton.h"
#include "ui/animators/UIElementAnimator.h"

namespace Redvale {
namespace {

using nlohmann::json;

// `parentActive`: reached through active objects only, so the object's own flag decides.
QuizPopupView* FindOpenPopup(Rv::GameObject& go, bool parentActive) {
    // An inactive object ends the search of its whole branch. Only a root needs the full hierarchy
    // check; below it each parent has already passed.
    if (!(parentActive ? go.ActiveSelf() : go.ActiveInHierarchy())) return nullptr;
    if (auto* popup = go.GetComponent<QuizPopupView>(); popup && popup->IsOpen()) return popup;
    for (int i = 0; i < go.GetTransform().ChildCount(); ++i)
        if (auto* found = FindOpenPopup(go.GetTransform().GetChild(i)->GetGameObject(), true)) return found;
    return nullptr;
}

QuizPopupView* FindOpenPopup() {
    for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
        for (int i = 0; i < scene->RootCount(); ++i)
            if (auto* found = FindOpenPopup(*scene->GetRoot(i), false)) return found;
    return nullptr;
}

// An element with no animator attached counts as settled, otherwise the step would wait on it
// until the deadline.
bool Fading(const UIAnimatedElement& element) {
    const UIElementAnimator* animator = element.AttachedAnimator();
    return animator && animator->CurrentState() != UIElementAnimator::State::Idle;
}

// Waits until a quiz question is on screen and ready for answer `index`, then chooses and confirms
// it as the answer's and the accept button's clicks do.
class AnswerQuiz final : public ScriptStep {
public:
    AnswerQuiz(int index, double timeout) : _index(index), _timeout(timeout) {}
    StepStatus Tick(ScriptContext& ctx) override {
        // The deadline counts from the first Tick, not from construction, so time spent in earlier
        // steps does not use it up. A first Tick at 12.5 s with a timeout of 10 gives 22.5 s.
        if (_end < 0) _end = Rv::Time::UnscaledTime() + _timeout;
        if (QuizPopupView* popup = FindOpenPopup(); popup && !Fading(*popup)) {
            QuizQuestionPage* page = popup->CurrentQuestion();
            if (page && page->IsVisible() && !Fading(*page)) {
                // Waiting cannot help here, so index 3 on a question showing three answers fails
                // at once instead of running out the timeout.
                if (_index >= page->ShownAnswerCount()) {
                    ctx.failure = "answerQuiz: question " + std::to_string(page->Question().id) +
                                  " has no answer " + std::to_string(_index);
                    return StepStatus::Failed;
                }
                QuizToggleUIButton* button = page->AnswerButton(_index);
                // After a right answer the buttons are off until the next question shows.
                if (button && button->IsVisible() && button->IsInteractable()) {
                    // The choice has to come before the confirmation, which acts on the answer
                    // chosen.
                    button->onButtonPressed.Raise();
                    page->OnAnswerConfirmed();
                    return StepStatus::Done;
                }
            }
        }
        // Checked after the attempt, so even a timeout of 0 gets one try.
        if (Rv::Time::UnscaledTime() >= _end) {
            ctx.failure = "answerQuiz: no quiz question ready for answer " + std::to_string(_index) +
                          " within " + std::to_string(_timeout) + " s";
            return StepStatus::Failed;
        }
        return StepStatus::Running;
    }

private:
    int _index;
    double _timeout;
    double _end = -1;
};

}  // namespace

void RegisterQuizScriptActions() {
    ScriptActions::Register(
        "answerQuiz", [](const json& v, const json& step, std::string& e) -> std::unique_ptr<ScriptStep> {
            // The type test comes first because get would throw on a string. The upper limit keeps
            // the cast to int below in range.
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000)
                return e = "answerQuiz wants the 0-based index of an answer", nullptr;
            // The timeout is a key beside the verb, as in {"answerQuiz": 2, "timeout": 5}; without
            // it the step waits 10 seconds.
            return std::make_unique<AnswerQuiz>(static_cast<int>(v.get<long long>()),
                                                step.value("timeout", 10.0));
        });
}

}  // namespace Redvale
