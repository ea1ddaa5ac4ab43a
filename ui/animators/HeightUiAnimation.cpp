/*
 * Turns the curved value into a height; from 40 to 100, a curve value of 0.5 gives 70.
 */
#include "ui/animators/HeightUiAnimation.h"

namespace TenvarVR::UI {

void HeightUiAnimation::UpdateAnimation(float value) {
    Rv::RectTransform* rect = FindOnObject(_rectTransform);
    Rv::LayoutElement* layout = FindOnObject(_layoutElement);
    if (!rect && !layout) return;
    ApplyHeight(rect, layout, _minHeight + Curve(value) * (_maxHeight - _minHeight));
}

}  // namespace TenvarVR::UI
