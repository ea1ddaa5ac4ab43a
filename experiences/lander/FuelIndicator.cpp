/*
 * Polls the lander's fuel each frame, so the bar follows both the burn and a reset's refill.
 */
#include "experiences/lander/FuelIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "experiences/lander/LanderController.h"

namespace Tenvar {

void FuelIndicator::Awake() {
    if (!_image) _image = GetGameObject().GetComponent<Rv::Image>();
}

void FuelIndicator::Update() {
    Rv::Image* image = _image.Get();
    if (!image || !_landerController) return;
    const float fuel = _landerController->GetNormalizedFuel();
    image->SetFillAmount(fuel);
    // Strictly below: at the default level, 0.3 stays white and 0.29 is tinted.
    image->color = fuel < _lowFuelWarningLevel ? _lowFuelColor : Rv::ColorWhite;
}

}  // namespace Tenvar
