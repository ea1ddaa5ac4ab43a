/*
 * Passes the caller's event data by reference to the subscribers, so they work on the same object
 * the sender holds. Begin, drag and end can also come from a UiDragEventsPropagator below, which
 * calls these overrides directly on the relay it found above itself.
 */
#pragma once
// Relays one UI rectangle's drag and pointer notifications as events.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace Tenvar {

class RectDragEvents final : public Rv::Component,
                             public Rv::IBeginDragHandler,
                             public Rv::IDragHandler,
                             public Rv::IEndDragHandler,
                             public Rv::IPointerExitHandler,
                             public Rv::IPointerUpHandler {
public:
    Rv::Event<Rv::PointerEventData&> onBeginDrag;
    Rv::Event<Rv::PointerEventData&> onDrag;
    Rv::Event<Rv::PointerEventData&> onEndDrag;
    Rv::Event<Rv::PointerEventData&> onPointerExit;
    Rv::Event<Rv::PointerEventData&> onPointerUp;

    void OnBeginDrag(Rv::PointerEventData& e) override { onBeginDrag.Raise(e); }
    void OnDrag(Rv::PointerEventData& e) override { onDrag.Raise(e); }
    void OnEndDrag(Rv::PointerEventData& e) override { onEndDrag.Raise(e); }
    void OnPointerExit(Rv::PointerEventData& e) override { onPointerExit.Raise(e); }
    void OnPointerUp(Rv::PointerEventData& e) override { onPointerUp.Raise(e); }

protected:
    void OnDestroy() override {
        // The five events share one type, which lets their addresses form one list; an event with
        // another argument type would need its own Clear.
        for (auto* e : {&onBeginDrag, &onDrag, &onEndDrag, &onPointerExit, &onPointerUp}) e->Clear();
    }
};

}  // namespace Tenvar
