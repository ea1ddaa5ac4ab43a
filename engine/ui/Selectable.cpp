/*
 * Tracks whether a pointer is over the control and whether the left button holds it, for
 * subclasses to draw from; the handlers record this even while IsInteractable is false.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Rv {

bool Selectable::IsInteractable() const noexcept {
    return interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::Awake() {
    RectTransform::Of(GetGameObject());
    if (!targetGraphic) targetGraphic = GetGameObject().GetComponent<Graphic>();
}

// A release or exit may not arrive while disabled, so both flags are dropped here; otherwise the
// control could come back looking pressed.
void Selectable::OnDisable() {
    _pointerInside = false;
    _pointerDown = false;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) _pointerDown = true;
}
void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) _pointerDown = false;
}
void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) { _pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData& /*eventData*/) { _pointerInside = false; }

}  // namespace Rv
