/*
 * Runs UI pointer input from touches and the mouse wheel to handler calls. Enabled systems queue
 * in a shared registry, and only its first live entry acts in the input phase. Each finger has a
 * Pointer entry that carries its press, drag and hover state from frame to frame; the wheel uses
 * separate data. A raycast finds the object under the point, and ExecuteEvents finds the handlers
 * from there. Blocking and disabling both end the current gestures through the same cancel path,
 * and the fingers involved go into an ignore list.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Rv {

namespace {
constexpr double kMultiClickSeconds = 0.3;

std::vector<Ref<EventSystem>>& EventSystemRegistry() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// The deepest object that is `a` or an ancestor of it and also `b` or an ancestor of `b`.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    // Climbing from `a` makes the first match the deepest one. If either object is null there is
    // no match.
    for (Transform* ta = a ? &a->GetTransform() : nullptr; ta; ta = ta->Parent())
        for (Transform* tb = b ? &b->GetTransform() : nullptr; tb; tb = tb->Parent())
            if (ta == tb) return &ta->GetGameObject();
    return nullptr;
}
}  // namespace

std::string_view EnumName(InputButton b) noexcept {
    switch (b) {
        case InputButton::Left: return "Left";
        case InputButton::Right: return "Right";
        case InputButton::Middle: return "Middle";
    }
    return "";
}

EventSystem* EventSystem::Current() noexcept {
    // Registry order is enable order, so when the first system is disabled the next one takes
    // over.
    for (const auto& s : EventSystemRegistry())
        if (s) return s.Get();
    return nullptr;
}

void EventSystem::OnEnable() {
    std::erase_if(EventSystemRegistry(), [](const Ref<EventSystem>& s) { return !s; });
    if (!EventSystemRegistry().empty()) Debug::LogWarning("There are 2 event systems in the scene; only the first one works.");
    // A later system registers too and stays idle until Current() returns it.
    EventSystemRegistry().emplace_back(this);
    if (Runtime* rt = Runtime::Current(); rt && !_registered) {
        rt->AddSystem(*this);
        _registered = true;
    }
}

void EventSystem::OnDisable() {
    // Comes before unregistering so that held handlers still get their up, end-drag and exit
    // calls.
    LetGoOfAllPointers();
    Unregister();
}

void EventSystem::OnDestroy() { Unregister(); }

void EventSystem::Unregister() noexcept {
    // May run twice, on disable and again on destroy; the second pass finds no entry and
    // _registered already false.
    std::erase_if(EventSystemRegistry(), [this](const Ref<EventSystem>& s) { return !s || s.Get() == this; });
    if (Runtime* rt = Runtime::Current(); rt && _registered) rt->RemoveSystem(*this);
    _registered = false;
}

// The whole frame of UI input, in order: let go of everything while blocked; drop the pointers
// that lifted last frame; then each finger: hit-test, enter/exit, press, drag, release; then
// the mouse wheel.
void EventSystem::OnInputPhase() {
    if (Current() != this) return;
    if (IsInputBlocked()) {
        LetGoOfAllPointers();
        // Repeated on each blocked frame, so a finger that lands during the block is ignored as
        // well, even after the block ends.
        for (const Touch& touch : Input::State().Touches())
            if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
                _ignoredFingers.insert(touch.fingerId);
        return;
    }
    // Lifted pointers outlive their release by one frame, so queries later in that frame can still
    // read them.
    ForgetLiftedPointers();
    for (const Touch& touch : Input::State().Touches()) ProcessTouch(touch);
    ProcessScroll();
}

void EventSystem::ForgetLiftedPointers() {
    std::erase_if(_pointers, [](const auto& entry) { return entry.second.lifted; });
}

void EventSystem::ProcessTouch(const Touch& touch) {
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (_ignoredFingers.contains(touch.fingerId)) {
        // Began also clears the mark: a finger that lifted while this system was not processing
        // touches left its id behind, and a new press with that id must count.
        if (released || touch.phase == TouchPhase::Began) _ignoredFingers.erase(touch.fingerId);
        if (touch.phase != TouchPhase::Began) return;
    }
    Pointer& pointer = _pointers[touch.fingerId];
    PointerEventData& data = pointer.data;
    const bool pressed = touch.phase == TouchPhase::Began;
    data.pointerId = touch.fingerId;
    // At a press the stored position does not belong to this touch, and the difference would be a
    // false jump.
    data.delta = pressed ? glm::vec2(0.0f) : touch.position - data.position;
    data.position = touch.position;
    data.pointerCurrentRaycast = RaycastTop(touch.position);
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();

    if (pressed) {
        // Hover goes first so that an object gets its enter before its down.
        UpdateHover(data, over);
        Press(data, over);
    }
    if (!released) {
        UpdateHover(data, over);
        Drag(data);
    } else {
        // Up, click and end-drag are delivered before the exits that follow.
        Release(data, over, touch.phase == TouchPhase::Canceled);
        UpdateHover(data, nullptr);
        pointer.lifted = true;
    }
}

void EventSystem::Press(PointerEventData& data, GameObject* over) {
    data.eligibleForClick = true;
    data.dragging = false;
    // Set before any handler runs, so a down or potential-drag handler can switch the threshold
    // off for this gesture.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    GameObject* pressed = over ? ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
                                     *over, data, ExecuteEvents::pointerDownHandler)
                               : nullptr;
    // Without a down handler the nearest click handler becomes the press target, so an object that
    // handles only clicks can still be clicked.
    if (!pressed && over) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(*over);
    const double now = Time::UnscaledTime();
    const bool repeat = pressed && data.lastPress == pressed && now - data.clickTime < kMultiClickSeconds;
    data.clickCount = repeat ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.lastPress = pressed;
    data.rawPointerPress = over;

    // The drag target is found separately from the press target: in a scroll view, a button can
    // hold the press while the view is due the drag.
    data.pointerDrag = over ? ExecuteEvents::GetEventHandler<IDragHandler>(*over) : nullptr;
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(*drag, data, ExecuteEvents::initializePotentialDrag);
}

void EventSystem::Drag(PointerEventData& data) {
    // A resting finger sends no drag calls, even in the middle of a drag.
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging && ShouldStartDrag(data)) {
        if (GameObject* drag = data.pointerDrag.Get())
            ExecuteEvents::Execute<IBeginDragHandler>(*drag, data, ExecuteEvents::beginDragHandler);
        data.dragging = true;
        data.eligibleForClick = false;  // a drag is never a click, even on a handler of both
    }
    if (!data.dragging) return;
    // A press taken by another handler (a button in a scroll view) is released, never clicked.
    if (data.pointerPress != data.pointerDrag) {
        if (GameObject* press = data.pointerPress.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(*press, data, ExecuteEvents::pointerUpHandler);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(*drag, data, ExecuteEvents::dragHandler);
}

void EventSystem::Release(PointerEventData& data, GameObject* over, bool canceled) {
    if (GameObject* press = data.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(*press, data, ExecuteEvents::pointerUpHandler);
        GameObject* clickHandler = over ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(*over) : nullptr;
        // The press is tested again because the up handler may have destroyed it. Comparing
        // handlers rather than the objects hit lets a press on a button's label and a release on
        // its icon count as one click.
        if (data.pointerPress && press == clickHandler && data.eligibleForClick && !canceled)
            ExecuteEvents::Execute<IPointerClickHandler>(*press, data, ExecuteEvents::pointerClickHandler);
    }
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    // A drag target whose drag never began gets no end call.
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(*drag, data, ExecuteEvents::endDragHandler);
    data.dragging = false;
    data.pointerDrag.Reset();
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* over) {
    // An empty pointerEnter with entries left in `hovered` can mean that the entered object is
    // gone while its ancestors remain; they get their exit here before the new chain is entered.
    if (!over || !data.pointerEnter) {
        for (const Ref<GameObject>& h : data.hovered)
            if (GameObject* g = h.Get())
                ExecuteEvents::Execute<IPointerExitHandler>(*g, data, ExecuteEvents::pointerExitHandler);
        data.hovered.clear();
        if (!over) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (data.pointerEnter == over) return;
    // Moving from A/B/C to A/D gives root A: C and B exit, D enters, and A hears nothing. With no
    // old object the root is null and the enter loop runs to the top.
    GameObject* root = CommonRoot(data.pointerEnter.Get(), over);
    // Exit from the old object up to the common root, then enter from the new one up to it.
    for (Transform* t = data.pointerEnter ? &data.pointerEnter->GetTransform() : nullptr;
         t && &t->GetGameObject() != root; t = t->Parent()) {
        GameObject& g = t->GetGameObject();
        ExecuteEvents::Execute<IPointerExitHandler>(g, data, ExecuteEvents::pointerExitHandler);
        std::erase_if(data.hovered, [&g](const Ref<GameObject>& h) { return !h || h.Get() == &g; });
    }
    data.pointerEnter = over;
    for (Transform* t = &over->GetTransform(); t && &t->GetGameObject() != root; t = t->Parent()) {
        GameObject& g = t->GetGameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(g, data, ExecuteEvents::pointerEnterHandler);
        data.hovered.emplace_back(&g);
    }
}

void EventSystem::ProcessScroll() {
    const glm::vec2 wheel = Input::State().mouseScrollDelta;
    if (glm::dot(wheel, wheel) <= 0.0f) return;
    // Kept out of _pointers, so scrolling leaves a held finger's press and drag untouched.
    _scrollData.pointerId = -1;
    _scrollData.position = Input::MousePosition();
    _scrollData.scrollDelta = wheel;
    _scrollData.pointerCurrentRaycast = RaycastTop(_scrollData.position);
    if (GameObject* over = _scrollData.pointerCurrentRaycast.gameObject.Get())
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(*over, _scrollData, ExecuteEvents::scrollHandler);
}

void EventSystem::LetGoOfAllPointers() {
    for (auto& [finger, pointer] : _pointers) {
        // A lifted pointer has already had its release and exits; a second round would notify
        // handlers twice.
        if (pointer.lifted) continue;
        // No object and a canceled release: up and end-drag go out, but no click.
        Release(pointer.data, nullptr, /*canceled=*/true);
        UpdateHover(pointer.data, nullptr);
        _ignoredFingers.insert(finger);
    }
    _pointers.clear();
}

RaycastResult EventSystem::RaycastTop(glm::vec2 screenPoint) const {
    RaycastAll(screenPoint, _topHits);
    return _topHits.empty() ? RaycastResult{} : _topHits.front();
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    // Buffers kept between calls: a held finger raycasts every frame.
    std::vector<RankedHit>& ranked = _ranked;
    // These buffers are members shared by each call, so one raycast must finish before another
    // starts on the same system.
    ranked.clear();
    _raycastHits.clear();
    GraphicRaycaster::EnabledRaycasters(_raycasters);
    for (size_t i = 0; i < _raycasters.size(); ++i) {
        _raycastHits.clear();
        _raycasters[i]->Raycast(screenPoint, _raycastHits);
        for (auto& h : _raycastHits) ranked.push_back({static_cast<int>(i), ranked.size(), std::move(h)});
    }
    // Sorting order outranks depth: a hit at order 5, depth 0 precedes one at order 0, depth 9. On
    // equal orders the raycaster later in the list wins. std::sort is not stable, hence the final
    // key.
    std::sort(ranked.begin(), ranked.end(), [](const RankedHit& a, const RankedHit& b) {
        if (a.hit.sortingOrder != b.hit.sortingOrder) return a.hit.sortingOrder > b.hit.sortingOrder;
        if (a.raycaster != b.raycaster) return a.raycaster > b.raycaster;
        if (a.hit.depth != b.hit.depth) return a.hit.depth > b.hit.depth;
        return a.order < b.order;
    });
    for (RankedHit& r : ranked) results.push_back(std::move(r.hit));
    ranked.clear();
}

bool EventSystem::ShouldStartDrag(const PointerEventData& data) const noexcept {
    if (!data.useDragThreshold) return true;
    const glm::vec2 moved = data.position - data.pressPosition;
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >= 100
    // and starts the drag.
    return glm::dot(moved, moved) >= threshold * threshold;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const noexcept {
    if (IsInputBlocked()) return false;
    // A negative id reads finger 0, and an unknown finger counts as not over anything.
    const PointerEventData* data = GetPointerData(pointerId < 0 ? 0 : pointerId);
    return data && data->pointerCurrentRaycast.IsValid();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const noexcept {
    const auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second.data;
}

EventSystem::InputBlock EventSystem::BlockInput() {
    // Queries see the block at once, but held pointers are let go only in the next input phase.
    AddBlock();
    return InputBlock(*this);
}

void EventSystem::RemoveBlock() noexcept {
    // Going negative would let a later block pass unnoticed, since blocking needs a count above
    // zero.
    if (_blockCount == 0) {
        Debug::LogWarning("EventSystem: input block released more often than taken");
        return;
    }
    --_blockCount;
}

EventSystem::InputBlock& EventSystem::InputBlock::operator=(InputBlock&& o) noexcept {
    if (this != &o) {
        // Gives back the block held so far; otherwise its count would never drop. The source is
        // then emptied so that only one guard releases the block taken over.
        Release();
        _owner = std::move(o._owner);
        o._owner.Reset();
    }
    return *this;
}

void EventSystem::InputBlock::Release() noexcept {
    // If the system is already gone there is no count to lower. The reset makes a second Release,
    // such as the destructor's, do nothing.
    if (EventSystem* owner = _owner.Get()) owner->RemoveBlock();
    _owner.Reset();
}

}  // namespace Rv
