/*
 * Tests pointer positions against the object's rectangle, not its graphic's shape; a mask that is
 * off passes every point.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Rv {

bool Mask::IsRaycastLocationValid(glm::vec2 screenPoint) const {
    if (!IsActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(GetGameObject()), screenPoint);
}

}  // namespace Rv
