#pragma once
// Reports a slider being grabbed and let go, with its normalized value at that moment. The scene
// binds these to the video control bar's OnSliderPointerDown and OnNormalizedTimeSet.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace Rv {
class Slider;
}

class SliderSeekListener : public Rv::Component, public Rv::IPointerDownHandler, public Rv::IPointerUpHandler {
public:
    Rv::Event<float> _OnPointerDown;
    Rv::Event<float> _OnPointerUp;
    Rv::Ref<Rv::Slider> _slider;  ///< scene data; defaults to the slider on this object

    void OnPointerDown(Rv::PointerEventData& eventData) override;
    void OnPointerUp(Rv::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    [[nodiscard]] float Value() const noexcept;
};
