#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace Rv {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRectTransform() const noexcept {
    if (!_gameObject) return nullptr;
    const Transform* parent = _gameObject->GetTransform().Parent();
    if (!parent) return nullptr;
    if (parent != _parentCacheFor || !_parentCache) {
        _parentCacheFor = parent;
        _parentCache = Ref<RectTransform>(parent->GetGameObject().GetComponent<RectTransform>());
    }
    return _parentCache.Get();
}

Rect RectTransform::ParentRect() const noexcept {
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->GetRect() : Rect{};
}

glm::vec2 RectTransform::AnchorReference() const noexcept {
    const Rect p = ParentRect();
    const glm::vec2 lo = p.Min() + _anchorMin * p.Size();
    const glm::vec2 hi = p.Min() + _anchorMax * p.Size();
    return lo + (hi - lo) * _pivot;
}

void RectTransform::Pull() const noexcept {
    if (!_pushed || !_gameObject) return;
    const glm::vec3& local = _gameObject->GetTransform().LocalPosition();
    const glm::vec2 xy{local.x, local.y};
    if (xy == _lastWritten) return;
    _anchoredPosition = xy - _lastAnchorRef;
    _lastWritten = xy;
}

void RectTransform::Push() {
    if (!_gameObject) return;
    Pull();
    Transform& t = _gameObject->GetTransform();
    _lastAnchorRef = AnchorReference();
    _lastWritten = _lastAnchorRef + _anchoredPosition;
    t.SetLocalPosition({_lastWritten.x, _lastWritten.y, t.LocalPosition().z});
    _pushed = true;
}

void RectTransform::Awake() {
    Push();
    _notifiedSize = GetRect().Size();
}

void RectTransform::OnTransformParentChanged() {
    // The Transform kept the world pose; the anchored position follows from the new parent.
    if (!_gameObject) return;
    const glm::vec3& local = _gameObject->GetTransform().LocalPosition();
    _lastAnchorRef = AnchorReference();
    _lastWritten = {local.x, local.y};
    _anchoredPosition = _lastWritten - _lastAnchorRef;
    _pushed = true;
    Changed();
}

void RectTransform::NotifyIfResized() {
    const glm::vec2 size = GetRect().Size();
    if (size == _notifiedSize) return;
    _notifiedSize = size;
    for (const auto& c : _gameObject->Components())
        if (c->IsActiveAndEnabled()) c->OnRectTransformDimensionsChange();
}

void RectTransform::Changed() {
    if (!_gameObject) return;  // set before attaching (an AddComponent init): pushed at Awake
    Push();
    NotifyIfResized();
    const Transform& t = _gameObject->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (auto* child = t.GetChild(i)->GetGameObject().GetComponent<RectTransform>()) child->Changed();
}

glm::vec2 RectTransform::AnchoredPosition() const noexcept {
    Pull();
    return _anchoredPosition;
}
glm::vec2 RectTransform::OffsetMin() const noexcept { return AnchoredPosition() - _sizeDelta * _pivot; }
glm::vec2 RectTransform::OffsetMax() const noexcept {
    return AnchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    Pull();
    _anchorMin = v;
    Changed();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    Pull();
    _anchorMax = v;
    Changed();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Pull();
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}
void RectTransform::SetPivot(glm::vec2 v) {
    Pull();
    _pivot = v;
    Changed();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    Pull();
    _sizeDelta = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    Pull();
    _anchoredPosition = v;
    Changed();
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Keep the upper-right corner where it is.
    const glm::vec2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += offset * (glm::vec2(1.0f) - _pivot);
    Changed();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 offset = v - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Pull();
    const int i = static_cast<int>(axis);
    const float parentSize = ParentRect().Size()[i];
    _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Pull();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    _anchoredPosition[axis] = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    Changed();
}

Rect RectTransform::GetRect() const noexcept {
    const Rect p = ParentRect();
    const glm::vec2 size = (_anchorMax - _anchorMin) * p.Size() + _sizeDelta;
    const glm::vec2 min = -_pivot * size;
    return Rect{min.x, min.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const noexcept {
    const Rect r = GetRect();
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
            glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const noexcept {
    Pull();
    std::array<glm::vec3, 4> corners = GetLocalCorners();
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
