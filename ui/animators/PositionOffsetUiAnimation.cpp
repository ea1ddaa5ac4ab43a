/*
 * Places a rectangle at its start plus a clamped share of the end offset.
 */
#include "ui/animators/PositionOffsetUiAnimation.h"

#include "engine/math/Math.h"

namespace TenvarVR::UI {

void PositionOffsetUiAnimation::UpdateAnimation(float value) {
    Rv::RectTransform* rect = FindOnObject(_rectTransform);
    if (!rect) return;
    // A curve value of 1.2 counts as 1, so the curve cannot overshoot the end.
    rect->SetAnchoredPosition(_startPosition + _endOffset * Rv::Clamp01(Curve(value)));
}

}  // namespace TenvarVR::UI
