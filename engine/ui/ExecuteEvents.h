#pragma once
// Delivering a notification to the components of an object, or of the nearest object up the
// hierarchy that has a handler for it. Only enabled components on active objects count.
#include "engine/core/GameObject.h"
#include "engine/core/InlineBuffer.h"
#include "engine/ui/EventHandlers.h"

namespace Rv::ExecuteEvents {

template <class Handler>
[[nodiscard]] bool CanHandle(const GameObject& target) {
    for (const auto& c : target.Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

/// Calls `fn(handler, data)` on every handler component of `target`; false when it has none.
template <class Handler, class Fn>
bool Execute(GameObject& target, PointerEventData& data, Fn&& fn) {
    // Collected first: a handler may add, remove or disable components. A few fit on the stack
    // (a drag delivers every frame); more go to the heap.
    InlineBuffer<Ref<Component>, 8> handlers;
    for (const auto& c : target.Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) handlers.push_back(Ref<Component>(c.get()));
    for (size_t i = 0; i < handlers.size(); ++i)
        if (Component* c = handlers[i].Get(); c && c->IsActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c), data);
    return !handlers.empty();
}

/// The nearest object at or above `root` with a handler, or nullptr. Valid for this call only.
template <class Handler>
[[nodiscard]] GameObject* GetEventHandler(GameObject& root) {
    for (Transform* t = &root.GetTransform(); t; t = t->Parent())
        if (CanHandle<Handler>(t->GetGameObject())) return &t->GetGameObject();
    return nullptr;
}

/// Executes on the nearest handler up from `root`; returns that object, or nullptr.
template <class Handler, class Fn>
GameObject* ExecuteHierarchy(GameObject& root, PointerEventData& data, Fn&& fn) {
    GameObject* target = GetEventHandler<Handler>(root);
    if (target) Execute<Handler>(*target, data, fn);
    return target;
}

inline constexpr auto pointerEnterHandler = [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); };
inline constexpr auto pointerExitHandler = [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); };
inline constexpr auto pointerDownHandler = [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); };
inline constexpr auto pointerUpHandler = [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); };
inline constexpr auto pointerClickHandler = [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); };
inline constexpr auto initializePotentialDrag = [](IInitializePotentialDragHandler& h, PointerEventData& d) {
    h.OnInitializePotentialDrag(d);
};
inline constexpr auto beginDragHandler = [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); };
inline constexpr auto dragHandler = [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); };
inline constexpr auto endDragHandler = [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); };
inline constexpr auto scrollHandler = [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); };

}  // namespace Rv::ExecuteEvents
