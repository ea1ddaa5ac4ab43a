#include "input/UiDragEventsPropagator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "input/RectDragEvents.h"

namespace Tenvar {

std::string_view EnumName(UiDragEventsPropagator::DragDir d) noexcept {
    switch (d) {
        case UiDragEventsPropagator::DragDir::None: return "None";
        case UiDragEventsPropagator::DragDir::Horizontal: return "Horizontal";
        case UiDragEventsPropagator::DragDir::Vertical: return "Vertical";
    }
    return {};
}

namespace {
template <class T>
T* FindAbove(const Rv::Component& from) {
    for (Rv::Transform* t = from.GetTransform().Parent(); t; t = t->Parent())
        if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
}
}  // namespace

void UiDragEventsPropagator::Initialize() {
    _parentScrollRect = Rv::Ref<Rv::ScrollRect>(FindAbove<Rv::ScrollRect>(*this));
    _parentDragEventsPropagator = Rv::Ref<UiDragEventsPropagator>(FindAbove<UiDragEventsPropagator>(*this));
    _rectDragEvents = Rv::Ref<RectDragEvents>(FindAbove<RectDragEvents>(*this));
}

void UiDragEventsPropagator::OnDisable() {
    _parentScrollRect.Reset();
    _parentDragEventsPropagator.Reset();
}

void UiDragEventsPropagator::OnDestroy() {
    onScrollRectDragBegin.Clear();
    _dragDir = DragDir::None;
}

bool UiDragEventsPropagator::ScrollsIn(DragDir dir) const noexcept {
    const Rv::ScrollRect* s = _parentScrollRect.Get();
    if (!s) return false;
    return (dir == DragDir::Vertical && s->vertical) || (dir == DragDir::Horizontal && s->horizontal);
}

void UiDragEventsPropagator::OnInitializePotentialDrag(Rv::PointerEventData& eventData) {
    // Every enclosing scroll view stops its inertia and gets ready, each once.
    std::vector<Rv::ScrollRect*> done;
    for (UiDragEventsPropagator* p = this; p; p = p->_parentDragEventsPropagator.Get()) {
        if (!p->_parentScrollRect) p->Initialize();
        Rv::ScrollRect* s = p->_parentScrollRect.Get();
        if (s && std::find(done.begin(), done.end(), s) == done.end()) {
            done.push_back(s);
            s->OnInitializePotentialDrag(eventData);
        }
    }
}

void UiDragEventsPropagator::OnBeginDrag(Rv::PointerEventData& eventData) {
    const glm::vec2 d = Rv::SafeNormalize(eventData.delta);
    // Equal components count as vertical.
    Propagate(eventData, Phase::Begin, std::abs(d.x) > std::abs(d.y) ? DragDir::Horizontal : DragDir::Vertical);
}

void UiDragEventsPropagator::OnDrag(Rv::PointerEventData& eventData) { Propagate(eventData, Phase::Drag, _dragDir); }

void UiDragEventsPropagator::OnEndDrag(Rv::PointerEventData& eventData) { Propagate(eventData, Phase::End, _dragDir); }

// Walks up the chain of propagators. A scroll view that scrolls in the drag's direction takes
// begin and drag and ends the walk; otherwise each propagator hands on to the one above, and the
// drag relays hear it afterwards, outermost first. End goes to every scroll view on the way.
// A receiver met twice (two propagators sharing a scroll view or a relay) hears it once.
void UiDragEventsPropagator::Propagate(Rv::PointerEventData& eventData, Phase phase, DragDir dir) {
    std::vector<Rv::ScrollRect*> scrolls;
    std::vector<RectDragEvents*> relays;
    auto once = [](auto& list, auto* item) {
        if (!item || std::find(list.begin(), list.end(), item) != list.end()) return false;
        list.push_back(item);
        return true;
    };
    for (UiDragEventsPropagator* p = this; p; p = p->_parentDragEventsPropagator.Get()) {
        if (phase == Phase::Begin) p->_dragDir = dir;
        Rv::ScrollRect* scroll = p->_parentScrollRect.Get();
        if (phase == Phase::End) {
            if (once(scrolls, scroll)) scroll->OnEndDrag(eventData);
        } else if (scroll) {
            if (phase == Phase::Begin) p->onScrollRectDragBegin.Raise();
            if (p->ScrollsIn(dir)) {
                if (once(scrolls, scroll)) (phase == Phase::Begin ? scroll->OnBeginDrag(eventData) : scroll->OnDrag(eventData));
                break;
            }
        }
        relays.push_back(p->_rectDragEvents.Get());
    }
    std::vector<RectDragEvents*> delivered;
    for (auto it = relays.rbegin(); it != relays.rend(); ++it) {
        RectDragEvents* relay = *it;
        if (!once(delivered, relay)) continue;
        switch (phase) {
            case Phase::Begin: relay->OnBeginDrag(eventData); break;
            case Phase::Drag: relay->OnDrag(eventData); break;
            case Phase::End: relay->OnEndDrag(eventData); break;
        }
    }
    if (phase == Phase::End)
        for (UiDragEventsPropagator* p = this; p; p = p->_parentDragEventsPropagator.Get()) p->_dragDir = DragDir::None;
}

}  // namespace Tenvar
