#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Rv {

/// Raises `onClick` for a press and release on it without a drag, while interactable.
class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    /// Clicks it from code (with the same interactable check).
    void Press();
};

}  // namespace Rv
