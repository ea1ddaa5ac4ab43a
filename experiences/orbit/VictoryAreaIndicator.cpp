#include "experiences/orbit/VictoryAreaIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Tenvar {

void VictoryAreaIndicator::Awake() { IndicatorReset(); }

Rv::GameObject& VictoryAreaIndicator::ImageObject() const {
    return _imageObject ? *_imageObject : GetGameObject();
}

void VictoryAreaIndicator::Publish() {
    if (IRadialFill* image = _image.Get()) {
        image->SetFillAmount(_fillAmount);
        image->SetFillClockwise(_fillClockwise);
        image->SetColor(CurrentColor());
    }
}

void VictoryAreaIndicator::IndicatorReset() {
    _fillAmount = 0.0f;
    _alpha = 0.0f;
    Publish();
}

void VictoryAreaIndicator::SetRotation(float angle) {
    Rv::Transform& t = _rectTransform ? _rectTransform->GetTransform() : GetTransform();
    Rv::Vector3 euler = Rv::EulerAngles(t.LocalRotation());
    euler.z = angle;
    t.SetLocalRotation(Rv::Euler(euler));
}

void VictoryAreaIndicator::SetDirection(bool clockwise) {
    _fillClockwise = clockwise;
    Publish();
}

void VictoryAreaIndicator::SetValue(float value) {
    _fillAmount = Rv::Clamp01(value);
    _alpha = _alphaProfile.Evaluate(_fillAmount);
    Publish();
}

void VictoryAreaIndicator::Show() { ImageObject().SetActive(true); }

void VictoryAreaIndicator::Hide() { ImageObject().SetActive(false); }

bool VictoryAreaIndicator::IsShown() const { return ImageObject().ActiveSelf(); }

}  // namespace Tenvar
