/*
 * Drives a filled image from a progress value, taking the image's opacity from a curve over that
 * same value, while rotation, fill direction and visibility are set separately.
 */
#include "experiences/orbit/VictoryAreaIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tenvar {

void VictoryAreaIndicator::Awake() {
    IndicatorReset();
}

Rv::GameObject& VictoryAreaIndicator::ImageObject() const {
    // Without an image this component's own object is the one shown and hidden.
    return _image ? _image->GetGameObject() : GetGameObject();
}

void VictoryAreaIndicator::ApplyColor() {
    // The base colour's own alpha is ignored here.
    if (Rv::Image* image = _image.Get()) image->color = {_color.r, _color.g, _color.b, _alpha};
}

void VictoryAreaIndicator::IndicatorReset() {
    if (Rv::Image* image = _image.Get()) image->SetFillAmount(0.0f);
    _alpha = 0.0f;
}

void VictoryAreaIndicator::SetRotation(float angle) {
    Rv::Transform& t = _rectTransform ? _rectTransform->GetTransform() : GetTransform();
    Rv::Vector3 euler = Rv::EulerAngles(t.LocalRotation());
    euler.z = angle;
    t.SetLocalRotation(Rv::Euler(euler));
}

void VictoryAreaIndicator::SetDirection(bool clockwise) {
    if (Rv::Image* image = _image.Get()) image->fillClockwise = clockwise;
}

void VictoryAreaIndicator::SetValue(float value) {
    if (Rv::Image* image = _image.Get()) image->SetFillAmount(value);
    // With the default profile, a fill of 0.5 gives an alpha of 0.65, halfway between 0.3 and 1.
    _alpha = _alphaProfile.Evaluate(value);
    ApplyColor();
}

void VictoryAreaIndicator::Show() {
    ImageObject().SetActive(true);
}

void VictoryAreaIndicator::Hide() {
    ImageObject().SetActive(false);
}

bool VictoryAreaIndicator::IsShown() const {
    return ImageObject().ActiveSelf();
}

}  // namespace Tenvar
