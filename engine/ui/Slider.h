#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a handle, and set by
// pressing or dragging anywhere in the handle's area.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Rv {

class RectTransform;

class Slider final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    [[nodiscard]] float Value() const noexcept;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    [[nodiscard]] float NormalizedValue() const noexcept;
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    [[nodiscard]] int Axis() const noexcept;
    [[nodiscard]] bool ReverseValue() const noexcept;
    [[nodiscard]] float ClampValue(float v) const noexcept;
    [[nodiscard]] RectTransform* ClickRect() const noexcept;
    void Set(float value, bool sendCallback);
    void UpdateDrag(const PointerEventData& eventData);
    void UpdateVisuals();

    float _value = 0.0f;
    glm::vec2 _offset{0.0f};  // where the handle was grabbed, so it does not jump
};

std::string_view EnumName(Slider::Direction d) noexcept;

}  // namespace Rv
