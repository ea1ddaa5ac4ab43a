/*
 * Raises onClick for left clicks; pointer and code clicks both pass the checks in Press.
 */
#include "engine/ui/Button.h"

namespace Rv {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

}  // namespace Rv
