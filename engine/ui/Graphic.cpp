/*
 * Answers a graphic's questions about its own object: the rect transform and canvas are looked up
 * on each call instead of being stored, and the default hit test is the rect transform's
 * rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Rv {

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

Canvas* Graphic::GetCanvas() const noexcept { return Canvas::Of(GetGameObject()); }

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint);
}

void Graphic::Awake() { RectTransform::Of(GetGameObject()); }

}  // namespace Rv
