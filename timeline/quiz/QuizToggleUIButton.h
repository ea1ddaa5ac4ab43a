#pragma once
// An answer of a quiz question: a toggle that can show a wrong or a right mark and shake sideways
// after a wrong answer.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "ui/widgets/UIToggleButton.h"

class QuizToggleUIButton : public UIToggleButton {
public:
    static constexpr float kShakeDuration = 1.0f;

    // Scene data.
    Rv::Ref<UIElement> _wrongGraphic;
    Rv::Ref<UIElement> _correctGraphic;
    /// Horizontal offset over the shake's progress 0..1.
    Rv::AnimationCurve _wrongAnswerMovementCurve = Rv::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);

    void Initialize() override;
    /// Either way the marks go and the button is back at its resting x.
    void SetSelected(bool v) override;
    void ShowWrongGraphic();
    void ShowCorrectGraphic();
    /// Shakes for one second along the curve, then rests at x = 0; a new shake replaces a running one.
    void Shake();
    [[nodiscard]] bool IsShaking() const noexcept { return static_cast<bool>(_shakeRoutine); }

private:
    void ClearMarks();
    void SetOffsetX(float x);

    Rv::RoutineHandle _shakeRoutine;
};
