/*
 * Slides a highlight along a row by moving its x anchors over several frames. StartAnimation turns
 * the toggle's index into a slot and hands the start and end anchors to a coroutine that steps
 * once a frame. With four targets, index 1 ends at anchors 0.25 and 0.5.
 */
#include "ui/widgets/AnimatedToggleButton.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIToggleButton.h"

void AnimatedToggleButton::StartAnimation(UIToggleButton& target) {
    const auto it = std::find(targets.begin(), targets.end(), Rv::Ref<UIToggleButton>(&target));
    if (it == targets.end() || !rect) return;
    const float n = static_cast<float>(targets.size());
    const float i = static_cast<float>(it - targets.begin());
    if (_routine) StopRoutine(_routine);
    // The slide starts from the current anchors, so an interrupted one carries on from where the
    // highlight stands.
    _routine = StartRoutine(SlideRoutine(Rv::Ref<AnimatedToggleButton>(this), rect->AnchorMin().x,
                                         rect->AnchorMax().x, i / n, (i + 1.0f) / n));
}

Rv::Routine AnimatedToggleButton::SlideRoutine(Rv::Ref<AnimatedToggleButton> self, float fromMin,
                                               float fromMax, float toMin, float toMax) {
    float t = 0.0f;
    for (;;) {
        co_await Rv::WaitForNextFrame{};
        // Either object may have been destroyed during the wait, so both are tested after each
        // resume.
        if (!self || !self->rect) co_return;
        t += self->speed * Rv::Time::DeltaTime();
        Rv::RectTransform& r = *self->rect;
        // The last step writes the exact slot, whatever the curve gives at its end. At speed 4
        // this comes after 0.25 seconds.
        if (t >= 1.0f) {
            r.SetAnchorMin({toMin, r.AnchorMin().y});
            r.SetAnchorMax({toMax, r.AnchorMax().y});
            break;
        }
        const float k = std::clamp(self->curve.Evaluate(t), 0.0f, 1.0f);
        r.SetAnchorMin({fromMin + (toMin - fromMin) * k, r.AnchorMin().y});
        r.SetAnchorMax({fromMax + (toMax - fromMax) * k, r.AnchorMax().y});
    }
    self->_routine = {};
}
