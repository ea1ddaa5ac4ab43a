#pragma once
// The fuel bar: a filled image whose amount is the lander's normalized fuel, tinted when low.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Rv {
class Image;
}

namespace Tenvar {

class LanderController;

class FuelIndicator final : public Rv::Component {
public:
    /// Scene data; the image is looked up on the same object when not set.
    Rv::Ref<Rv::Image> _image;
    Rv::Ref<LanderController> _landerController;
    Rv::Color _lowFuelColor{0.84f, 0.23f, 0.24f, 1.0f};
    /// Below this normalized fuel the bar takes `_lowFuelColor`.
    float _lowFuelWarningLevel = 0.3f;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Tenvar
