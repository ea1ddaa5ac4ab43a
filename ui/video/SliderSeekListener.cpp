/*
 * Raises an event on press and on release, each with the slider's normalized value at that moment;
 * without a slider the events still fire, with 0.
 */
#include "ui/video/SliderSeekListener.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

void SliderSeekListener::Awake() {
    if (!_slider) _slider = Rv::Ref<Rv::Slider>(GetGameObject().GetComponent<Rv::Slider>());
}

float SliderSeekListener::Value() const noexcept {
    const Rv::Slider* slider = _slider.Get();
    return slider ? slider->NormalizedValue() : 0.0f;
}

void SliderSeekListener::OnPointerDown(Rv::PointerEventData&) { _OnPointerDown.Raise(Value()); }

void SliderSeekListener::OnPointerUp(Rv::PointerEventData&) { _OnPointerUp.Raise(Value()); }
