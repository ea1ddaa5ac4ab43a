/*
 * Moves a content rectangle within a view in response to drags, the wheel and its own per-frame
 * motion. All of it works on two cached boxes in the view's own space: UpdateBounds refreshes
 * them, CalculateOffset reads them to find how far the content strays, and
 * SetContentAnchoredPosition moves the content and refreshes them again. The boxes must therefore
 * be current before an offset is asked for. The pointer handlers move the content and set flags,
 * while LateUpdate springs back, coasts, tracks drag velocity and reports changes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Rv {

// ViewRect falls back on this object's own rectangle when no viewport is set, so one is made sure
// of here.
void ScrollRect::Awake() { RectTransform::Of(GetGameObject()); }

void ScrollRect::OnEnable() {
    _velocity = glm::vec2(0.0f);
    _dragging = false;
    // Makes the next LateUpdate record a fresh baseline without raising onValueChanged.
    _hasPrevData = false;
}

void ScrollRect::OnDisable() {
    _velocity = glm::vec2(0.0f);
    _dragging = false;
    _scrolling = false;
}

RectTransform& ScrollRect::ViewRect() const {
    return viewport ? *viewport.Get() : RectTransform::Of(GetGameObject());
}

void ScrollRect::UpdateBounds() {
    RectTransform& view = ViewRect();
    const Rect vr = view.GetRect();
    _viewBounds = {vr.Min(), vr.Max()};
    RectTransform* c = content.Get();
    if (!c) {
        _contentBounds = {};
        return;
    }
    // The content's corners in the view's space.
    glm::vec2 lo{Infinity}, hi{-Infinity};
    // Going through world space takes in the content's own rotation and scale; the result is the
    // axis-aligned box around all four corners.
    for (const glm::vec3& corner : c->GetWorldCorners()) {
        const glm::vec3 p = view.GetTransform().InverseTransformPoint(corner);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    // Content smaller than the view behaves as if it filled it, aligned by its pivot.
    glm::vec2 size = hi - lo;
    glm::vec2 center = (lo + hi) * 0.5f;
    const glm::vec2 excess = _viewBounds.Size() - size;
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0.0f) {
            // The added room goes to the side away from the pivot. With a view of 0..100 and
            // content at 40..80 with pivot 1, the excess is 60, the center moves from 60 to 30 and
            // the box becomes -20..80: the top edge stays put.
            center[axis] -= excess[axis] * (c->Pivot()[axis] - 0.5f);
            size[axis] = _viewBounds.Size()[axis];
        }
    _contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that brings the content back to the view's edge after a move by `delta`,
// or zero on an axis that is disabled or within the 0.001 tolerance. With a view of 0..100 and
// content at 0..300, a delta of 20 on x leaves a gap of 20 on the left, so the offset is -20.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const noexcept {
    glm::vec2 offset{0.0f};
    if (movementType == MovementType::Unrestricted) return offset;
    const glm::vec2 lo = _contentBounds.min + delta;
    const glm::vec2 hi = _contentBounds.max + delta;
    if (horizontal) {
        const float minOffset = _viewBounds.min.x - lo.x;
        const float maxOffset = _viewBounds.max.x - hi.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        // Vertically the top edge wins, so short content rests at the top.
        const float maxOffset = _viewBounds.max.y - hi.y;
        const float minOffset = _viewBounds.min.y - lo.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// Damps an overshoot so that it grows ever more slowly towards the view's size: 100 past the edge
// of a view of 100 gives 1 - 1/1.55 of it, about 35.5. The sign follows the overshoot.
float ScrollRect::RubberDelta(float overStretching, float viewSize) noexcept {
    if (viewSize <= 0.0f) return 0.0f;
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const glm::vec2 current = c->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // A NaN or infinite position is dropped here, before it can reach the rectangle and the boxes
    // computed from it.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    if (position != current) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Stops any coasting but leaves `_dragging` alone; that is set once the drag begins.
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // The cursor and the content position are recorded together, as OnDrag works out each position
    // from this pair.
    _pointerStartLocalCursor = RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position)
                                   .value_or(glm::vec2(0.0f));
    _contentStartPosition = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.button != InputButton::Left || !IsActiveAndEnabled() || !content) return;
    const auto cursor = RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position);
    if (!cursor) return;
    UpdateBounds();
    // Measured from the start of the drag rather than added up event by event, so damping from one
    // event does not feed into the next.
    glm::vec2 position = _contentStartPosition + (*cursor - _pointerStartLocalCursor);
    // The boxes describe the content where it is now, so the offset needs the difference from the
    // current position.
    const glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The offset has just pulled the content back to the edge; elastic movement gives part of that
    // back. Dragged 100 too far in a view of 100, the content rests about 35.5 past the edge.
    // Clamped content stops at the edge itself.
    if (movementType == MovementType::Elastic)
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], _viewBounds.Size()[axis]);
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    glm::vec2 delta = eventData.scrollDelta;
    delta.y *= -1.0f;  // wheel down scrolls the content up
    // With one axis enabled, the stronger wheel direction drives it: (3, -1) scrolls a vertical
    // view by 3.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    if (eventData.IsScrolling()) _scrolling = true;
    glm::vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate brings it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    // During a drag the position belongs to OnDrag, so neither spring nor inertia may touch it.
    if (dt > 0.0f && !_dragging && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        const glm::vec2 current = c->AnchoredPosition();
        glm::vec2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            // Chosen per axis: one can spring back from beyond its edge while the other is still
            // coasting.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                // Wheel input since the last pass triples the smoothing time, which softens the
                // pull back.
                const float smoothTime = _scrolling ? elasticity * 3.0f : elasticity;
                position[axis] = SmoothDamp(current[axis], current[axis] + offset[axis], speed,
                                            std::max(smoothTime, 1e-4f), Infinity, dt);
                // Speeds below one unit per second are cut to zero so that the motion comes to an
                // end.
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                _velocity[axis] = speed;
            } else if (inertia) {
                // Raising the rate to the power of dt makes the decay independent of frame rate:
                // at a rate of 0.25, half a second halves the velocity, and two such steps equal
                // one full second.
                _velocity[axis] *= std::pow(Clamp01(decelerationRate), dt);
                if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - current);
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0.0f) {
        // Needs the position saved by the previous pass, so it has to run before `_prevPosition`
        // is overwritten below.
        const glm::vec2 newVelocity = (c->AnchoredPosition() - _prevPosition) / dt;
        // Blends in a share of dt * 10, so one uneven frame does not set the release speed: at
        // 0.02 s a fifth of the new velocity is taken, and from 0.1 s all of it.
        _velocity = glm::mix(_velocity, newVelocity, Clamp01(dt * 10.0f));
    }
    const glm::vec2 now = c->AnchoredPosition();
    if (!_hasPrevData || _viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds || now != _prevPosition) {
        // `now` was read before the event, so a handler that moves the content causes another
        // event on the next pass.
        if (_hasPrevData) onValueChanged.Raise(NormalizedPosition());
        _prevPosition = now;
        _prevViewBounds = _viewBounds;
        _prevContentBounds = _contentBounds;
        _hasPrevData = true;
    }
    _scrolling = false;
}

float ScrollRect::HorizontalNormalizedPosition() {
    UpdateBounds();
    const float hidden = _contentBounds.Size().x - _viewBounds.Size().x;
    // With nothing hidden there is no range to divide by, so the result is one of the two ends.
    if (hidden <= 0.0f || Approximately(hidden, 0.0f)) return _viewBounds.min.x > _contentBounds.min.x ? 1.0f : 0.0f;
    // With a view of 0..100 and content at -50..250, 200 units are hidden and 50 of them lie to
    // the left, giving 0.25.
    return (_viewBounds.min.x - _contentBounds.min.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() {
    UpdateBounds();
    const float hidden = _contentBounds.Size().y - _viewBounds.Size().y;
    if (hidden <= 0.0f || Approximately(hidden, 0.0f)) return _viewBounds.min.y > _contentBounds.min.y ? 1.0f : 0.0f;
    // Zero means the bottom edges meet, one means the top edges do.
    return (_viewBounds.min.y - _contentBounds.min.y) / hidden;
}

glm::vec2 ScrollRect::NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || !std::isfinite(value)) return;
    UpdateBounds();
    const float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    // Reverses the normalized getters: for a view of 0..100, content of 300 and a value of 0.5,
    // the content's lower edge belongs at -100. Values outside 0..1 are not clamped.
    const float targetMin = _viewBounds.min[axis] - value * hidden;
    glm::vec2 anchored = c->AnchoredPosition();
    const float moved = anchored[axis] + targetMin - _contentBounds.min[axis];
    // A smaller difference changes nothing and leaves the velocity running.
    if (std::abs(anchored[axis] - moved) > 0.01f) {
        anchored[axis] = moved;
        // Bypasses SetContentAnchoredPosition, so this also moves the content along an axis closed
        // to scrolling.
        c->SetAnchoredPosition(anchored);
        _velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

std::string_view EnumName(ScrollRect::MovementType m) noexcept {
    switch (m) {
        case ScrollRect::MovementType::Unrestricted: return "Unrestricted";
        case ScrollRect::MovementType::Elastic: return "Elastic";
        case ScrollRect::MovementType::Clamped: return "Clamped";
    }
    return "";
}

}  // namespace Rv
