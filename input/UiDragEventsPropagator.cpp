#include "input/UiDragEventsPropagator.h"

#include <cmath>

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
    // Every enclosing scroll view stops its inertia and gets ready.
    for (UiDragEventsPropagator* p = this; p; p = p->_parentDragEventsPropagator.Get()) {
        if (!p->_parentScrollRect) p->Initialize();
        if (Rv::ScrollRect* s = p->_parentScrollRect.Get()) s->OnInitializePotentialDrag(eventData);
    }
}

void UiDragEventsPropagator::OnBeginDrag(Rv::PointerEventData& eventData) {
    const glm::vec2 d = Rv::SafeNormalize(eventData.delta);
    // Equal components count as vertical.
    BeginDrag(eventData, std::abs(d.x) > std::abs(d.y) ? DragDir::Horizontal : DragDir::Vertical);
}

void UiDragEventsPropagator::BeginDrag(Rv::PointerEventData& eventData, DragDir dir) {
    _dragDir = dir;
    if (_parentScrollRect) {
        onScrollRectDragBegin.Raise();
        if (ScrollsIn(_dragDir)) {
            if (Rv::ScrollRect* s = _parentScrollRect.Get()) s->OnBeginDrag(eventData);
            return;
        }
    }
    if (UiDragEventsPropagator* parent = _parentDragEventsPropagator.Get()) parent->OnBeginDrag(eventData);
    if (RectDragEvents* relay = _rectDragEvents.Get()) relay->OnBeginDrag(eventData);
}

void UiDragEventsPropagator::OnDrag(Rv::PointerEventData& eventData) {
    if (ScrollsIn(_dragDir)) {
        _parentScrollRect->OnDrag(eventData);
        return;
    }
    if (UiDragEventsPropagator* parent = _parentDragEventsPropagator.Get()) parent->OnDrag(eventData);
    if (RectDragEvents* relay = _rectDragEvents.Get()) relay->OnDrag(eventData);
}

void UiDragEventsPropagator::OnEndDrag(Rv::PointerEventData& eventData) {
    if (Rv::ScrollRect* s = _parentScrollRect.Get()) s->OnEndDrag(eventData);
    if (UiDragEventsPropagator* parent = _parentDragEventsPropagator.Get()) parent->OnEndDrag(eventData);
    if (RectDragEvents* relay = _rectDragEvents.Get()) relay->OnEndDrag(eventData);
    _dragDir = DragDir::None;
}

}  // namespace Tenvar
