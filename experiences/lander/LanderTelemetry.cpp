/*
 * Refreshes the inherited read-out every frame, looking up the main camera while none is set.
 */
#include "experiences/lander/LanderTelemetry.h"

#include "engine/render/Camera.h"

namespace Tenvar {

void LanderTelemetry::Update() {
    if (!_camera) _camera = Rv::Camera::Main();
    UpdateReadout(_camera.Get());
}

}  // namespace Tenvar
