/*
 * Gives the panel the colours of its state when it wakes, and fades them on each click. OnClick
 * starts the slide first, then a routine that mixes the show and hide colours frame by frame until
 * the slide's duration has passed.
 */
#include "experiences/face_filters/FaceFilterCollapsiblePanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void FaceFilterCollapsiblePanel::Awake() {
    CollapsiblePanel::Awake();
    if (IsCollapsed())
        SetColors(_bgHideColor, _fgHideColor);
    else
        SetColors(_bgShowColor, _fgShowColor);
}

void FaceFilterCollapsiblePanel::SetColors(const Rv::Color& bg, const Rv::Color& fg) {
    if (Rv::Image* b = _bgImg.Get()) b->color = bg;
    if (Rv::Image* f = _fgImg.Get()) f->color = fg;
}

void FaceFilterCollapsiblePanel::OnClick() {
    if (IsCollapsed())
        Show();
    else
        Hide();
    // Each click starts its own fade; a second one during a fade runs beside the first.
    StartRoutine(ColorRoutine(Rv::Ref<FaceFilterCollapsiblePanel>(this), IsCollapsed()));
}

Rv::Routine FaceFilterCollapsiblePanel::ColorRoutine(Rv::Ref<FaceFilterCollapsiblePanel> self, bool collapse) {
    co_await Rv::WaitForNextFrame{};
    const double start = Rv::Time::time();
    float previous = -1.0f;
    for (;;) {
        // The panel can be destroyed while the routine waits, so the reference is tested again
        // after each frame.
        if (!self) co_return;
        const float duration = self->_duration;
        // Tests the previous frame's time, so the frame that reaches the duration still sets the
        // end colours. With 0.35 s and frames at 0.34 and 0.36, the second one is drawn and the
        // next one ends the routine.
        if (previous >= duration) co_return;
        const float elapsed = static_cast<float>(Rv::Time::time() - start);
        // A zero slide lands on the end colours at once.
        const float p = duration > 0.0f ? elapsed / duration : 1.0f;
        // The weight of the hide colours: collapsing reads the curve forwards, showing reads it
        // backwards. The clamp keeps a late frame, such as p = 1.03, within the two colours.
        const float a = std::clamp(self->_colorChangeProfile.Evaluate(collapse ? p : 1.0f - p), 0.0f, 1.0f);
        self->SetColors(Rv::ColorLerp(self->_bgShowColor, self->_bgHideColor, a), Rv::ColorLerp(self->_fgShowColor, self->_fgHideColor, a));
        previous = elapsed;
        co_await Rv::WaitForNextFrame{};
    }
}
