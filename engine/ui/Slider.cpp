/*
 * Turns presses and drags into a value and shows that value by moving the anchors of the fill and
 * the handle. Pointer input becomes a 0 to 1 fraction in UpdateDrag, goes through
 * SetNormalizedValue to Set, which clamps, redraws and then notifies. The range and direction are
 * public fields that can change at any time, so reads clamp again and the anchors catch up on the
 * next Set or OnEnable.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Rv {

int Slider::Axis() const noexcept {
    return (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::ReverseValue() const noexcept {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

// NaN becomes minValue, since it would otherwise pass through comparisons. The limits are sorted
// first, so a range of 10 down to 0 works too.
float Slider::ClampValue(float v) const noexcept {
    if (std::isnan(v)) v = minValue;
    float out = Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) out = std::round(out);
    return out;
}

float Slider::Value() const noexcept { return ClampValue(_value); }

float Slider::NormalizedValue() const noexcept {
    // Equal limits would divide by zero.
    return Approximately(minValue, maxValue) ? 0.0f : InverseLerp(minValue, maxValue, Value());
}

void Slider::SetNormalizedValue(float value) { SetValue(LerpUnclamped(minValue, maxValue, Clamp01(value))); }

void Slider::Set(float value, bool sendCallback) {
    // Taken through Value(), so a stored 5 under a maximum since lowered to 3 counts as 3, and
    // setting 3 raises nothing.
    const float before = Value();
    _value = ClampValue(value);
    // Drawn before the event, so listeners find the anchors already matching the new value.
    UpdateVisuals();
    if (sendCallback && _value != before) onValueChanged.Raise(_value);
}

void Slider::OnEnable() {
    _value = ClampValue(_value);
    UpdateVisuals();
}

RectTransform* Slider::ClickRect() const noexcept {
    // The parent is measured because it stays put while the handle moves with the value.
    const RectTransform* part = handleRect ? handleRect.Get() : fillRect.Get();
    return part ? part->ParentRectTransform() : nullptr;
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    _offset = glm::vec2(0.0f);
    if (RectTransform* handle = handleRect.Get();
        handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position)) {
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position))
            _offset = *local;
        // Grabbing the handle leaves the value alone; a press elsewhere in the area jumps to the
        // pointer with a zero offset.
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = ClickRect();
    if (!area) return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    if (r.Size()[axis] <= 0.0f) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position);
    if (!local) return;
    // In an area 200 wide, a pointer 54 from the left with a grab offset of 4 gives 0.25; right to
    // left that becomes 0.75.
    const float along = ((*local - r.Min()) - _offset)[axis] / r.Size()[axis];
    const float t = Clamp01(along);
    SetNormalizedValue(ReverseValue() ? 1.0f - t : t);
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 lo{0.0f}, hi{1.0f};
        if (ReverseValue()) lo[axis] = 1.0f - n;
        else hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo{0.0f}, hi{1.0f};
        // Both anchors share one point along the axis, so the handle moves without stretching,
        // while across it they span the parent.
        lo[axis] = hi[axis] = ReverseValue() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

std::string_view EnumName(Slider::Direction d) noexcept {
    switch (d) {
        case Slider::Direction::LeftToRight: return "LeftToRight";
        case Slider::Direction::RightToLeft: return "RightToLeft";
        case Slider::Direction::BottomToTop: return "BottomToTop";
        case Slider::Direction::TopToBottom: return "TopToBottom";
    }
    return "";
}

}  // namespace Rv
