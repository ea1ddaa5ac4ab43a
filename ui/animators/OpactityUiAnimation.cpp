/*
 * Writes the curved value straight to the group's alpha, if one is found.
 */
#include "ui/animators/OpactityUiAnimation.h"

namespace TenvarVR::UI {

void OpactityUiAnimation::UpdateAnimation(float value) {
    if (Rv::CanvasGroup* group = FindOnObject(_canvasGroup)) group->alpha = Curve(value);
}

}  // namespace TenvarVR::UI
