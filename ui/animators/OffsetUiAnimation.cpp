/*
 * Moves the top and bottom edges of a rectangle by one shared curve value.
 */
#include "ui/animators/OffsetUiAnimation.h"

#include "engine/math/Math.h"

namespace TenvarVR::UI {

void OffsetUiAnimation::UpdateAnimation(float value) {
    Rv::RectTransform* rect = FindOnObject(_rectTransform);
    if (!rect) return;
    const float c = Curve(value);
    // Both offsets are read first so that each x can be written back unchanged. A top offset from
    // -100 to 0 is -50 at a curve value of 0.5.
    const glm::vec2 max = rect->OffsetMax();
    const glm::vec2 min = rect->OffsetMin();
    rect->SetOffsetMax({max.x, Rv::Lerp(_minTopOffset, _maxTopOffset, c)});
    rect->SetOffsetMin({min.x, Rv::Lerp(_minBottomOffset, _maxBottomOffset, c)});
}

}  // namespace TenvarVR::UI
