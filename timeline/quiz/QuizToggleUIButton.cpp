/*
 * Shows the right or wrong mark on an answer button and runs its shake; a change of selection
 * removes both, so the button can serve another question.
 */
#include "timeline/quiz/QuizToggleUIButton.h"

#include "core/routines/BehaviourExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using Tenvar::Extensions::BehaviourExtensions;

void QuizToggleUIButton::Initialize() {
    if (_wrongGraphic) _wrongGraphic->Hide();
    if (_correctGraphic) _correctGraphic->Hide();
    UIToggleButton::Initialize();
}

void QuizToggleUIButton::SetSelected(bool v) {
    ClearMarks();
    UIToggleButton::SetSelected(v);
}

void QuizToggleUIButton::ShowWrongGraphic() {
    if (_wrongGraphic) _wrongGraphic->Show();
}

void QuizToggleUIButton::ShowCorrectGraphic() {
    if (_correctGraphic) _correctGraphic->Show();
}

void QuizToggleUIButton::Shake() {
    // Drops a shake that is still running, so two of them never move the button at once.
    BehaviourExtensions::KillRoutine(*this, _shakeRoutine);
    const Rv::Ref<QuizToggleUIButton> self(this);
    _shakeRoutine = BehaviourExtensions::TickFor(
        *this, kShakeDuration,
        [self](float t) {
            if (self) self->SetOffsetX(self->_wrongAnswerMovementCurve.Evaluate(t));
        },
        [self] {
            if (!self) return;
            // An emptied handle makes IsShaking answer false; the offset is then set to zero,
            // whatever value the curve ended on.
            self->_shakeRoutine.Reset();
            self->SetOffsetX(0.0f);
        });
}

void QuizToggleUIButton::ClearMarks() {
    // A running shake would move the button again after it was put back.
    BehaviourExtensions::KillRoutine(*this, _shakeRoutine);
    if (_wrongGraphic) _wrongGraphic->Hide();
    if (_correctGraphic) _correctGraphic->Hide();
    SetOffsetX(0.0f);
}

void QuizToggleUIButton::SetOffsetX(float x) {
    Rv::RectTransform& rt = rectTransform();
    // Only x is replaced, so the vertical place of the answer is kept.
    rt.SetAnchoredPosition({x, rt.AnchoredPosition().y});
}
