#pragma once
// Lets a drag that starts on a button inside a scroll view scroll that view, or an outer one, in
// the direction the drag goes, so nested horizontal and vertical lists and buttons work together.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace Rv {
class ScrollRect;
}

namespace Tenvar {

class RectDragEvents;

class UiDragEventsPropagator final : public Rv::Component,
                                     public Rv::IInitializePotentialDragHandler,
                                     public Rv::IBeginDragHandler,
                                     public Rv::IDragHandler,
                                     public Rv::IEndDragHandler {
public:
    enum class DragDir : int32_t { None = 0, Horizontal = 1, Vertical = 2 };

    /// Raised when a drag begins inside a scroll view (a pressed button then lets go).
    Rv::Event<> onScrollRectDragBegin;

    /// Finds the nearest scroll view, propagator and drag relay above this object.
    void Initialize();
    [[nodiscard]] DragDir CurrentDragDir() const noexcept { return _dragDir; }
    [[nodiscard]] Rv::ScrollRect* ParentScrollRect() const noexcept { return _parentScrollRect.Get(); }

    void OnInitializePotentialDrag(Rv::PointerEventData& eventData) override;
    void OnBeginDrag(Rv::PointerEventData& eventData) override;
    void OnDrag(Rv::PointerEventData& eventData) override;
    void OnEndDrag(Rv::PointerEventData& eventData) override;

protected:
    void OnEnable() override { Initialize(); }
    void OnDisable() override;
    void OnTransformParentChanged() override { Initialize(); }
    void OnDestroy() override;

private:
    enum class Phase { Begin, Drag, End };
    void Propagate(Rv::PointerEventData& eventData, Phase phase, DragDir dir);
    [[nodiscard]] bool ScrollsIn(DragDir dir) const noexcept;

    Rv::Ref<Rv::ScrollRect> _parentScrollRect;
    Rv::Ref<UiDragEventsPropagator> _parentDragEventsPropagator;
    Rv::Ref<RectDragEvents> _rectDragEvents;
    DragDir _dragDir = DragDir::None;
};

std::string_view EnumName(UiDragEventsPropagator::DragDir d) noexcept;

}  // namespace Tenvar
