#pragma once
// The lander's flight read-out on its own, without fuel bar or buttons.
#include "engine/core/Component.h"
#include "experiences/lander/LanderReadout.h"

namespace Rv {
class Camera;
}

namespace Tenvar {

class LanderTelemetry final : public Rv::Component, public LanderReadout {
public:
    Rv::Ref<Rv::Camera> _camera;  ///< the main camera when not set

protected:
    void Update() override;
};

}  // namespace Tenvar
