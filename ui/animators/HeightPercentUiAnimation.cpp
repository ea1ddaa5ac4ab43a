/*
 * Sets a height between a fraction of the height measured in Awake and that full height.
 */
#include "ui/animators/HeightPercentUiAnimation.h"

#include "engine/math/Math.h"

namespace TenvarVR::UI {

void HeightPercentUiAnimation::Awake() {
    if (Rv::RectTransform* rect = FindOnObject(_rectTransform)) _defaultHeight = rect->GetRect().height;
}

void HeightPercentUiAnimation::UpdateAnimation(float value) {
    Rv::RectTransform* rect = FindOnObject(_rectTransform);
    Rv::LayoutElement* layout = FindOnObject(_layoutElement);
    if (!rect && !layout) return;
    // With a default height of 200, a minimum of 0.2 and a curve value of 0.5, the height is 200 x
    // 0.6 = 120.
    ApplyHeight(rect, layout, _defaultHeight * Rv::Lerp(_minHeightPercent, 1.0f, Curve(value)));
}

}  // namespace TenvarVR::UI
