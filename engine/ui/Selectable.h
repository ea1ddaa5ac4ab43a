#pragma once
// Base of the controls: an interactable switch (combined with the canvas groups above) and the
// pointer state that controls draw from.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Rv {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    /// Interactable itself and under canvas groups that allow interaction.
    [[nodiscard]] bool IsInteractable() const noexcept;
    [[nodiscard]] bool IsPointerInside() const noexcept { return _pointerInside; }
    [[nodiscard]] bool IsPointerDown() const noexcept { return _pointerDown; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool _pointerInside = false;
    bool _pointerDown = false;
};

}  // namespace Rv
