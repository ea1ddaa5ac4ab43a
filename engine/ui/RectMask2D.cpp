/*
 * Passes a pointer only inside the padded rectangle, tested in the object's own space; a disabled
 * mask passes every point.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Rv {

bool RectMask2D::IsRaycastLocationValid(glm::vec2 screenPoint) const {
    if (!IsActiveAndEnabled()) return true;
    const RectTransform& rt = RectTransform::Of(GetGameObject());
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint);
    if (!local) return false;
    Rect r = rt.GetRect();
    r.x += padding.x;
    r.y += padding.y;
    // Left 10 and right 20 turn width 100 into 70.
    r.width -= padding.x + padding.z;
    r.height -= padding.y + padding.w;
    return r.Contains(*local);
}

}  // namespace Rv
