/*
 * Blends between two anchored positions.
 */
#include "ui/animators/PositionUiAnimation.h"

namespace TenvarVR::UI {

void PositionUiAnimation::UpdateAnimation(float value) {
    Rv::RectTransform* rect = FindOnObject(_rectTransform);
    if (!rect) return;
    // A curve value of 1.2 carries the rectangle past its end by a fifth of the way.
    rect->SetAnchoredPosition(_startPosition + (_endPosition - _startPosition) * Curve(value));
}

}  // namespace TenvarVR::UI
