/*
 * Start takes the device's attitude at that moment as a reference, and Update expresses the
 * current attitude against it, then splits the resulting Euler angles over two pivots: y on one, x
 * and z on the other. Start has to run first, because it fills the reference and the heading that
 * Update multiplies in.
 */
#include "input/GyroController.h"

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace Tenvar {

GyroController::GyroController()
    : baseIdentity(Rv::Euler(90, 0, 0)),
      landscapeRight(Rv::Euler(0, 0, 90)),
      landscapeLeft(Rv::Euler(0, 0, -90)),
      upsideDown(Rv::Euler(0, 0, 180)),
      baseOrientation(Rv::Euler(90, 0, 0)) {}

void GyroController::Start() {
    gyroEnabled = true;
    if (_light) lightEurler = Rv::EulerAngles(_light->GetTransform().LocalRotation());
    baseOrientationRotationFix = Rv::QuaternionIdentity;
    baseOrientation = baseIdentity;

    const glm::quat attitude = Rv::Input::State().gyroAttitude;
    glm::vec3 v = attitude * glm::vec3(0, 0, -1);
    v.z = 0.0f;
    // A flattened vector shorter than about 1e-5 has no usable direction to rotate to, so identity
    // stands in.
    calibration = glm::dot(v, v) < 1e-10f ? Rv::QuaternionIdentity
                                          : Rv::FromToRotation(baseOrientationRotationFix * Rv::Vector3Up, v);

    glm::vec3 f = GetTransform().Forward();
    f.y = 0.0f;
    cameraBase = glm::dot(f, f) < 1e-10f ? Rv::QuaternionIdentity : Rv::FromToRotation(Rv::Vector3Forward, f);
    referanceRotation = glm::inverse(baseOrientation) * glm::inverse(calibration);
}

void GyroController::Update() {
    if (!gyroEnabled) return;
    rotation = cameraBase * (referanceRotation * Rv::Input::State().gyroAttitude);
    eurler = Rv::EulerAngles(rotation);
    if (_axisY) _axisY->GetTransform().SetLocalRotation(Rv::Euler(0, -eurler.y, 0));
    if (_axisZ) _axisZ->GetTransform().SetLocalRotation(Rv::Euler(-eurler.x, 0, -eurler.z));
}

}  // namespace Tenvar
