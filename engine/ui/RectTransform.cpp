/*
 * Works out a rectangle from its parent's rectangle, anchors, pivot and size delta, and keeps the
 * Transform's local position in step with the anchored position. Setters go through Apply, which
 * pushes the result to the Transform and, when the shape changed, carries it down to the children.
 * Pull works the other way and takes in positions written straight to the Transform. Rectangles
 * are cached until a change or a new epoch, and component lists until the object's components
 * change. Changes that matter to layout mark the rectangle and those above it dirty for the next
 * pass.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Rv {

namespace {
// Moves on whenever a rectangle appears, goes or changes parent: cached rectangles below it
// are recomputed on their next read.
uint32_t g_rectEpoch = 1;
}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = Find(object)) return *rt;
    auto* rt = object.AddComponent<RectTransform>();
    object._rectTransform = rt;
    return *rt;
}

RectTransform* RectTransform::Find(const GameObject& object) noexcept {
    // The pointer kept on the object saves a component search, but is passed over once that
    // rectangle is due to be destroyed. A failed search is not remembered, so it runs again on
    // each call.
    if (auto* kept = static_cast<RectTransform*>(object._rectTransform); kept && !kept->_destroyRequested) return kept;
    auto* rt = object.GetComponent<RectTransform>();
    if (rt) const_cast<GameObject&>(object)._rectTransform = rt;
    return rt;
}

RectTransform::~RectTransform() {
    // Clear the pointer only if it is still this one; another rectangle may have taken the place.
    if (_gameObject && _gameObject->_rectTransform == this) _gameObject->_rectTransform = nullptr;
    ++g_rectEpoch;
}

// Looks at the direct parent only: a plain object in between cuts the link, and the rectangle then
// behaves as one without a parent.
RectTransform* RectTransform::ParentRectTransform() const noexcept {
    if (!_gameObject) return nullptr;
    const Transform* parent = _gameObject->GetTransform().Parent();
    return parent ? Find(parent->GetGameObject()) : nullptr;
}

void RectTransform::MarkLayoutDirty(GameObject& object) noexcept {
    // Every rectangle above a dirty one is dirty, so a pass skips clean subtrees. Outside a pass
    // a mark stops at the first dirty rectangle; inside one it climbs to the top, since the pass
    // may already have cleaned the rectangles above.
    for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        RectTransform* rt = Find(t->GetGameObject());
        // An object without a rectangle has no flag to set, but the climb goes on past it, just as
        // the layout walk goes down through it.
        if (!rt) continue;
        if (rt->_layoutDirty && s_layoutPasses == 0) return;
        rt->_layoutDirty = true;
    }
}

void RectTransform::RefreshParts() const {
    // The casts below run only after the component set changed. Enabled state is not part of the
    // lists, so the layout code tests it as it reads them.
    if (!_gameObject || _partsVersion == _gameObject->ComponentsVersion()) return;
    _partsVersion = _gameObject->ComponentsVersion();
    _elements.clear();
    _controllers.clear();
    _ignorers.clear();
    _graphics.clear();
    _filters.clear();
    _groups.clear();
    _canvases.clear();
    for (const auto& c : _gameObject->Components()) {
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) _elements.push_back({c.get(), e});
        if (auto* i = dynamic_cast<ILayoutIgnorer*>(c.get())) _ignorers.push_back({c.get(), i});
        if (auto* g = dynamic_cast<Graphic*>(c.get())) _graphics.push_back(g);
        if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get())) _filters.push_back({c.get(), f});
        if (auto* cg = dynamic_cast<CanvasGroup*>(c.get())) _groups.push_back(cg);
        if (auto* cv = dynamic_cast<Canvas*>(c.get())) _canvases.push_back(cv);
    }
    // Self controllers go in first because the layout pass runs this list in order, and a fitter
    // must size the object before a group places children in it. The second loop leaves them out
    // so that none runs twice.
    for (const auto& c : _gameObject->Components())
        if (auto* self = dynamic_cast<ILayoutSelfController*>(c.get())) _controllers.push_back({c.get(), self});
    for (const auto& c : _gameObject->Components())
        if (auto* ctl = dynamic_cast<ILayoutController*>(c.get()); ctl && !dynamic_cast<ILayoutSelfController*>(ctl))
            _controllers.push_back({c.get(), ctl});
}

// The getters return the cached lists themselves, so a later call can refill a list a caller still
// refers to.
const std::vector<RectTransform::Part<ILayoutElement>>& RectTransform::LayoutElements() const {
    RefreshParts();
    return _elements;
}
const std::vector<RectTransform::Part<ILayoutController>>& RectTransform::LayoutControllers() const {
    RefreshParts();
    return _controllers;
}
const std::vector<RectTransform::Part<ILayoutIgnorer>>& RectTransform::LayoutIgnorers() const {
    RefreshParts();
    return _ignorers;
}

const std::vector<Graphic*>& RectTransform::Graphics() const {
    RefreshParts();
    return _graphics;
}
const std::vector<RectTransform::Part<ICanvasRaycastFilter>>& RectTransform::RaycastFilters() const {
    RefreshParts();
    return _filters;
}
const std::vector<CanvasGroup*>& RectTransform::CanvasGroups() const {
    RefreshParts();
    return _groups;
}
const std::vector<Canvas*>& RectTransform::Canvases() const {
    RefreshParts();
    return _canvases;
}

Rect RectTransform::ParentRect() const noexcept {
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->GetRect() : Rect{};
}

// The point the anchored position is measured from, in the parent's space. For a 200 by 100 parent
// with a centred pivot, anchors at (0, 1) give (-100, 50). With anchors apart, the pivot picks the
// point between them.
glm::vec2 RectTransform::AnchorReference() const noexcept {
    const Rect p = ParentRect();
    const glm::vec2 lo = p.Min() + _anchorMin * p.Size();
    const glm::vec2 hi = p.Min() + _anchorMax * p.Size();
    return lo + (hi - lo) * _pivot;
}

void RectTransform::Pull() const noexcept {
    // Before the first push the Transform holds nothing that came from here, so there is nothing
    // to compare.
    if (!_pushed || !_gameObject) return;
    const glm::vec3& local = _gameObject->GetTransform().LocalPosition();
    const glm::vec2 xy{local.x, local.y};
    // An unchanged position returns here, which also spares the anchored position a rounding error
    // from subtracting the reference again.
    if (xy == _lastWritten) return;
    // Uses the reference of the last push: with -100 there, a Transform moved to x -70 gives an
    // anchored x of 30.
    _anchoredPosition = xy - _lastAnchorRef;
    _lastWritten = xy;
}

void RectTransform::Push() {
    if (!_gameObject) return;
    // Take in an outside move first, or the write below would undo it.
    Pull();
    Transform& t = _gameObject->GetTransform();
    _lastAnchorRef = AnchorReference();
    _lastWritten = _lastAnchorRef + _anchoredPosition;
    // Only x and y belong to the rectangle; z stays as the Transform has it.
    t.SetLocalPosition({_lastWritten.x, _lastWritten.y, t.LocalPosition().z});
    _pushed = true;
}

void RectTransform::Awake() {
    _gameObject->_rectTransform = this;
    ++g_rectEpoch;
    Push();
    // The starting size is recorded without a notification, so only later changes count as a
    // resize.
    _notifiedSize = GetRect().Size();
}

// The mark climbs to the parents, so a group above places its children anew when one comes or
// goes.
void RectTransform::OnEnable() { MarkLayoutDirty(*_gameObject); }
void RectTransform::OnDisable() { MarkLayoutDirty(*_gameObject); }
void RectTransform::OnTransformChildrenChanged() { MarkLayoutDirty(*_gameObject); }

void RectTransform::OnTransformParentChanged() {
    // The Transform kept the world pose; the anchored position follows from the new parent.
    if (!_gameObject) return;
    ++g_rectEpoch;
    const glm::vec3& local = _gameObject->GetTransform().LocalPosition();
    _lastAnchorRef = AnchorReference();
    // Recording the current position as already written keeps the Pull inside Changed from taking
    // it for an outside move. With x 50 and a reference of -100, the anchored x becomes 150.
    _lastWritten = {local.x, local.y};
    _anchoredPosition = _lastWritten - _lastAnchorRef;
    _pushed = true;
    Changed();
    MarkLayoutDirty(*_gameObject);
}

void RectTransform::NotifyIfResized() {
    const glm::vec2 size = GetRect().Size();
    if (size == _notifiedSize) return;
    // Stored before the callbacks, so a callback that leads back here with the same size stops at
    // the test above.
    _notifiedSize = size;
    MarkLayoutDirty(*_gameObject);
    for (const auto& c : _gameObject->Components())
        if (c->IsActiveAndEnabled()) c->OnRectTransformDimensionsChange();
}

void RectTransform::Changed() {
    _rectValid = false;
    if (!_gameObject) return;  // set before attaching (an AddComponent init): pushed at Awake
    // The order matters: the cached rectangle is dropped first, and the children follow last
    // because theirs are computed from this one.
    Push();
    NotifyIfResized();
    const Transform& t = _gameObject->GetTransform();
    // A child without a rectangle ends the descent; rectangles below it do not depend on this one.
    for (int i = 0; i < t.ChildCount(); ++i)
        if (auto* child = Find(t.GetChild(i)->GetGameObject())) child->Changed();
}

void RectTransform::Apply(const Values& v) {
    const bool shape = v.anchorMin != _anchorMin || v.anchorMax != _anchorMax || v.pivot != _pivot ||
                       v.sizeDelta != _sizeDelta;
    // Writing the same values again marks nothing, so a group that repeats a placement does not
    // keep the layout dirty. Until the first push even equal values go through.
    if (!shape && v.anchoredPosition == _anchoredPosition && _pushed) return;
    _anchorMin = v.anchorMin;
    _anchorMax = v.anchorMax;
    _pivot = v.pivot;
    _sizeDelta = v.sizeDelta;
    _anchoredPosition = v.anchoredPosition;
    // A move leaves the rectangle (it is in the object's own space) and everything below alone:
    // the children's places follow from this rectangle, not from where it stands.
    if (shape || !_gameObject) {
        Changed();
    } else {
        Push();
    }
    if (!_gameObject) return;
    // A move matters to the layout only where a parent's group would put the rectangle back.
    if (shape) {
        MarkLayoutDirty(*_gameObject);
    } else if (const RectTransform* parent = ParentRectTransform(); parent && parent->HasLayoutControllers()) {
        MarkLayoutDirty(*_gameObject);
    }
}

glm::vec2 RectTransform::AnchoredPosition() const noexcept {
    Pull();
    return _anchoredPosition;
}
// The offsets are the distances of the lower-left and upper-right corners from their anchors.
// Anchored x 10, size delta 100 and pivot 0.5 give -40 and 60.
glm::vec2 RectTransform::OffsetMin() const noexcept { return AnchoredPosition() - _sizeDelta * _pivot; }
glm::vec2 RectTransform::OffsetMax() const noexcept {
    return AnchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot);
}

// The setters pull before they copy the current values. Otherwise an outside move would be noticed
// only in Push, after Apply stored the new values, and would replace the anchored position just
// set.
void RectTransform::SetAnchorMin(glm::vec2 v) {
    Pull();
    Values next = Current();
    next.anchorMin = v;
    Apply(next);
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    Pull();
    Values next = Current();
    next.anchorMax = v;
    Apply(next);
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Pull();
    Values next = Current();
    next.anchorMin = min;
    next.anchorMax = max;
    Apply(next);
}
void RectTransform::SetPivot(glm::vec2 v) {
    Pull();
    Values next = Current();
    next.pivot = v;
    Apply(next);
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    Pull();
    Values next = Current();
    next.sizeDelta = v;
    Apply(next);
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    Pull();
    Values next = Current();
    next.anchoredPosition = v;
    Apply(next);
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Keep the upper-right corner where it is.
    const glm::vec2 offset = v - OffsetMin();
    // OffsetMin has already pulled, so the copy is up to date.
    Values next = Current();
    next.sizeDelta -= offset;
    // Moving the offset from -40 to -30 with pivot 0.5 shrinks the size delta from 100 to 90 and
    // shifts the anchored position from 10 to 15, so the other corner stays at 60.
    next.anchoredPosition += offset * (glm::vec2(1.0f) - _pivot);
    Apply(next);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    // The mirror case: the lower-left corner stays, so the position moves by the pivot's share of
    // the growth.
    const glm::vec2 offset = v - OffsetMax();
    Values next = Current();
    next.sizeDelta += offset;
    next.anchoredPosition += offset * _pivot;
    Apply(next);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Pull();
    const int i = static_cast<int>(axis);
    const float parentSize = ParentRect().Size()[i];
    Values next = Current();
    // Solves ComputeRect for the size delta: size 150 in a parent 200 wide with anchors 0 and 1
    // needs -50.
    next.sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    Apply(next);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Pull();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Values next = Current();
    // Both anchors go to the chosen edge, so the size no longer follows the parent on this axis;
    // the other axis is left alone.
    next.anchorMin[axis] = anchor;
    next.anchorMax[axis] = anchor;
    next.sizeDelta[axis] = size;
    // Inset 10, size 50 and pivot 0.5 give 35 from the left edge and -35 from the right.
    next.anchoredPosition[axis] = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    Apply(next);
}

Rect RectTransform::ComputeRect() const noexcept {
    const Rect p = ParentRect();
    const glm::vec2 size = (_anchorMax - _anchorMin) * p.Size() + _sizeDelta;
    // The pivot is the origin of the object's own space: anchors 0 and 1 in a parent 200 wide with
    // size delta -20 give width 180, and pivot 0.5 puts x at -90.
    const glm::vec2 min = -_pivot * size;
    return Rect{min.x, min.y, size.x, size.y};
}

Rect RectTransform::GetRect() const noexcept {
    // Nothing is cached before attaching.
    if (!_gameObject) return ComputeRect();
    // The epoch is shared, so one change of parent makes each cached rectangle recompute at its
    // next read.
    if (!_rectValid || _rectEpoch != g_rectEpoch) {
        _rect = ComputeRect();
        _rectValid = true;
        _rectEpoch = g_rectEpoch;
    }
    return _rect;
}

// The corners run clockwise from the lower left.
std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const noexcept {
    const Rect r = GetRect();
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
            glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const noexcept {
    Pull();
    std::array<glm::vec3, 4> corners = GetLocalCorners();
    // Without an object there is no pose to apply, so the local corners are returned.
    if (!_gameObject) return corners;
    const Transform& t = _gameObject->GetTransform();
    for (auto& c : corners) c = t.TransformPoint(c);
    return corners;
}

std::string_view EnumName(RectTransform::Axis a) noexcept {
    switch (a) {
        case RectTransform::Axis::Horizontal: return "Horizontal";
        case RectTransform::Axis::Vertical: return "Vertical";
    }
    // Reached only by a value outside the enum.
    return "";
}

std::string_view EnumName(RectTransform::Edge e) noexcept {
    switch (e) {
        case RectTransform::Edge::Left: return "Left";
        case RectTransform::Edge::Right: return "Right";
        case RectTransform::Edge::Top: return "Top";
        case RectTransform::Edge::Bottom: return "Bottom";
    }
    return "";
}

}  // namespace Rv
