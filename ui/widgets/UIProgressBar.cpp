/*
 * Shows a value as a bar and a text. Direct changes and animation steps both go through
 * SetProgress, which keeps the stored value, bar and text in step. The routine handle doubles as
 * the IsAnimating state, so it is cleared when an animation ends.
 */
#include "ui/widgets/UIProgressBar.h"

#include "core/routines/BehaviourExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"

using Tenvar::Extensions::BehaviourExtensions;

void UIProgressBar::Show(float current, float max) {
    UIElement::Show();
    maxProgress = max;
    SetProgress(current);
}

void UIProgressBar::Hide() {
    ResetProgressRoutine();
    UIElement::Hide();
}

// Scales the rect if there is one, else fills the image; 1 is the full bar. A running animation is
// not stopped and overwrites this value on its next step.
void UIProgressBar::SetProgress(float v) {
    currentProgress = v;
    if (progressBar)
        progressBar->GetTransform().SetLocalScale({v, 1.0f, 1.0f});
    else if (progressBarUIImage)
        progressBarUIImage->SetFill(v);
    SetProgressText(v);
}

void UIProgressBar::SetProgressText(float v) {
    if (progressText) progressText->SetText(Rv::Str(v));
}

void UIProgressBar::ResetProgressRoutine() {
    BehaviourExtensions::KillRoutine(*this, animProgressRoutine);
}

void UIProgressBar::AnimToProgress(float target, float duration) {
    ResetProgressRoutine();
    OnProgressAnimBegin();
    // Read after the begin hook, so progress set there becomes the starting point. From 0.2 to
    // 0.8, the halfway step shows 0.2 + 0.6 * 0.5 = 0.5.
    const float start = currentProgress;
    const Rv::Ref<UIProgressBar> self(this);
    auto finish = [self, target] {
        if (!self) return;
        // Cleared before the finish hook: that hook may start a new animation, whose handle must
        // survive.
        self->animProgressRoutine = {};
        self->SetProgress(target);
        self->OnProgressAnimFinished();
    };
    // Jumps straight to the target, with both hooks still called.
    if (duration <= 0.0f || !IsActiveAndEnabled()) {
        finish();
        return;
    }
    animProgressRoutine = BehaviourExtensions::TickFor(
        *this, duration,
        [self, start, target](float p) {
            if (self) self->SetProgress(start + (target - start) * p);
        },
        finish, Rv::YieldInstruction::Seconds(1.0f / 60.0f));
}

// The UIImage takes precedence here and in GetBarColor, so the colour read back is the one set.
void UIProgressBar::SetBarColor(const Rv::Color& c) {
    if (progressBarUIImage)
        progressBarUIImage->SetImageColor(c);
    else if (progressBarImage)
        progressBarImage->color = c;
}

Rv::Color UIProgressBar::GetBarColor() const {
    if (progressBarUIImage) return progressBarUIImage->GetImageColor();
    return progressBarImage ? progressBarImage->color : Rv::Color{0.0f, 0.0f, 0.0f, 1.0f};
}
