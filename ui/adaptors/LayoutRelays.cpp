/*
 * Passes rectangle and layout sizes from one object to another, partly by polling each frame and
 * partly by an event. The relay compares its rectangle with the last one it saw and raises its
 * event on a difference; the listener, subscribed to that event, writes the new size plus padding
 * to its own object. The propagator works apart from these two: it watches its own size and
 * minimum height and copies the result one level up, to its direct parent.
 */
#include "ui/adaptors/LayoutRelays.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

Rv::RectTransform* RectTransformDimensionEvents::Rect() const {
    // Looked up anew on each call, so callers check for null each time.
    return GetGameObject().GetComponent<Rv::RectTransform>();
}

void RectTransformDimensionEvents::OnEnable() {
    // The size at enabling is the baseline, so Update raises the event only for later changes.
    if (const Rv::RectTransform* rt = Rect()) _rect = rt->GetRect();
}

void RectTransformDimensionEvents::Update() {
    Rv::RectTransform* rt = Rect();
    if (!rt) return;
    const Rv::Rect now = rt->GetRect();
    if (now == _rect) return;
    // Stored before the event is raised: if a handler resizes this rectangle again, the next
    // Update sees the difference and raises once more.
    _rect = now;
    onRectTransformDimensionsChange.Raise(*rt);
}

void RectTransformDimensionEvents::OnDestroy() {
    onRectTransformDimensionsChange.Clear();
}

void RectTransformDimensionEventsListener::OnEnable() {
    _rectTransform = Rv::Ref<Rv::RectTransform>(GetGameObject().GetComponent<Rv::RectTransform>());
    _layoutElement = Rv::Ref<Rv::LayoutElement>(GetGameObject().GetComponent<Rv::LayoutElement>());
    RectTransformDimensionEvents* target = _targetDimensionEvents.Get();
    if (!target) return;
    // The relay reports changes only, so the present size is taken over here; otherwise this
    // object would keep its old size until the target next changed.
    if (Rv::RectTransform* rt = target->Rect()) OnDimensionsChange(*rt);
    // Disabling keeps the connection, so a second OnEnable drops the old one before it subscribes
    // again.
    _connection.Disconnect();
    _connection = target->onRectTransformDimensionsChange.Subscribe(
        [this](Rv::RectTransform& changed) { OnDimensionsChange(changed); }, *this);
}

void RectTransformDimensionEventsListener::OnDestroy() {
    _connection.Disconnect();
}

void RectTransformDimensionEventsListener::OnDimensionsChange(Rv::RectTransform& target) {
    const Rv::Rect r = target.GetRect();
    // For a 200 x 40 target and padding (10, 6), the minimum height becomes 46 and the own
    // rectangle 210 x 46.
    if (Rv::LayoutElement* layout = _layoutElement.Get()) layout->minHeight = r.height + _padding.y;
    if (Rv::RectTransform* own = _rectTransform.Get()) {
        own->SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Horizontal, r.width + _padding.x);
        own->SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical, r.height + _padding.y);
    }
}

void LayoutElementSizePropagator::OnEnable() {
    _thisLayout = Rv::Ref<Rv::LayoutElement>(GetGameObject().GetComponent<Rv::LayoutElement>());
    _rectTransform = Rv::Ref<Rv::RectTransform>(GetGameObject().GetComponent<Rv::RectTransform>());
    if (const Rv::LayoutElement* own = _thisLayout.Get()) _minHeightCache = own->minHeight;
}

void LayoutElementSizePropagator::OnRectTransformDimensionsChange() {
    Propagate();
}

void LayoutElementSizePropagator::Update() {
    // The engine tells of a size change through the hook above; the size is also watched, so a
    // change made without a layout pass propagates too.
    if (const Rv::RectTransform* rt = _rectTransform.Get()) {
        const glm::vec2 size = rt->GetRect().Size();
        // _lastSize starts at (-1, -1), so the first Update with an ordinary rectangle propagates.
        if (size != _lastSize) {
            _lastSize = size;
            Propagate();
            return;
        }
    }
    // Catches a new minimum height that has not altered the rectangle.
    if (const Rv::LayoutElement* own = _thisLayout.Get(); own && own->minHeight != _minHeightCache) Propagate();
}

void LayoutElementSizePropagator::Propagate() {
    const Rv::Transform* parent = GetTransform().Parent();
    Rv::LayoutElement* parentLayout = parent ? parent->GetGameObject().GetComponent<Rv::LayoutElement>() : nullptr;
    if (!parentLayout) return;
    Rv::LayoutElement* own = _thisLayout.Get();
    const Rv::RectTransform* rt = _rectTransform.Get();
    const glm::vec2 size = rt ? rt->GetRect().Size() : glm::vec2(0.0f);
    if (_propagateHeight) {
        if (own) {
            Rv::Debug::Log(Rv::Str("Set this layout height ", own->minHeight));
            parentLayout->minHeight = own->minHeight;
            parentLayout->preferredHeight = own->preferredHeight;
            // Remembers the height just handed up, so Update stays quiet until it changes again.
            _minHeightCache = own->minHeight;
        } else {
            // Without an own layout element the rectangle's size stands in, with _minHeight as the
            // floor: a floor of 50 turns 30 into 50 and leaves 80 as it is.
            const float h = size.y > _minHeight ? size.y : _minHeight;
            parentLayout->minHeight = h;
            parentLayout->preferredHeight = h;
        }
    }
    if (_propagateWidth) {
        if (own) {
            parentLayout->minWidth = own->minWidth;
            parentLayout->preferredWidth = own->preferredWidth;
        } else {
            const float w = size.x > _minWidth ? size.x : _minWidth;
            parentLayout->minWidth = w;
            parentLayout->preferredWidth = w;
        }
    }
}
