/*
 * Turns device tilt into a target position or rotation and moves the object toward it. The base
 * Update reads the acceleration, smooths it if asked, and hands it to the virtual
 * OnAccelerationUpdate, where each follower sets its target. The followers' own Update calls the
 * base first and then takes a step, so a step uses the target of the same frame.
 */
#include "ui/adaptors/Parallax.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/platform/Application.h"

void ParallaxBehaviour::Start() {
    // Only the debug text reads the gyro's attitude here; the tilt itself comes from the
    // acceleration.
    Rv::Input::State().gyroEnabled = true;
}

void ParallaxBehaviour::Update() {
    glm::vec3 acceleration = Rv::Input::State().acceleration;
    if (Rv::Application::IsEditor()) {
        // The pointer stands in for the tilt.
        const glm::vec2 p = Rv::Input::MousePosition();
        const float w = static_cast<float>(Rv::Screen::Width()), h = static_cast<float>(Rv::Screen::Height());
        // Maps the pointer to -1..1 across the screen with 0 at the centre: a quarter of the way
        // along gives (0.25 - 0.5) * 2 = -0.5. A zero-sized screen gives 0 instead of a division
        // by zero.
        acceleration = {w > 0 ? (p.x / w - 0.5f) * 2.0f : 0.0f, h > 0 ? (p.y / h - 0.5f) * 2.0f : 0.0f, 0.0f};
    }
    // velocity is SmoothDamp's running state and has to survive between frames, hence a member.
    // The infinite limit leaves the speed uncapped.
    _currentAcceleration = _smoothData ? Rv::SmoothDamp(_currentAcceleration, acceleration, velocity, kSmoothTime,
                                                         std::numeric_limits<float>::infinity(), Rv::Time::DeltaTime())
                                       : acceleration;
    OnAccelerationUpdate(_currentAcceleration);
    if (_logEnabled) {
        const glm::quat a = Rv::Input::State().gyroAttitude;
        const glm::quat attitude{-a.w, a.x, a.y, -a.z};  // (x, y, -z, -w) in the scene's handedness
        const glm::vec3 euler = Rv::EulerAngles(attitude) / 360.0f;
        const float font = static_cast<float>(Rv::Screen::Width()) / 40.0f;
        _debugText = Rv::Str("Orientation: ", Rv::EnumName(Rv::Screen::Orientation()),
                             "\ninput.acceleration raw: ", acceleration.x, ", ", acceleration.y, ", ", acceleration.z,
                             "\ninput.acceleration: ", _currentAcceleration.x, ", ", _currentAcceleration.y, ", ",
                             _currentAcceleration.z, "\ninput.gyro.enabled: ", Rv::Input::State().gyroEnabled,
                             "\ninput.gyro.attitude: ", attitude.x, ", ", attitude.y, ", ", attitude.z, ", ", attitude.w,
                             "\ninput.gyro.euler: ", euler.x, ", ", euler.y, ", ", euler.z,
                             "\niphone width/font: ", Rv::Screen::Width(), " : ", font);
    }
}

void ParallaxMovement::OnAccelerationUpdate(const glm::vec3& acceleration) {
    // The target is measured from the parent's origin, not from where the object was placed, and
    // its local z goes to 0.
    _targetPosition = {acceleration.x * _sensivity.x, acceleration.y * _sensivity.y, 0.0f};
}

void ParallaxMovement::Update() {
    ParallaxBehaviour::Update();
    Rv::Transform& t = GetTransform();
    const glm::vec3 at = t.LocalPosition();
    if (at == _targetPosition) return;
    if (_smoothData) {
        t.SetLocalPosition(_targetPosition);
        return;
    }
    // A zero sensitivity means no movement range: the speed is that of no distance.
    const float range = std::abs(_sensivity.x);
    // The curve is read at the distance as a share of the x range: 1 unit to go with a sensitivity
    // of 2 reads it at 0.5. A swing from -2 to 2 reads it at 2.
    const float distance = glm::length(_targetPosition - at);
    const float speed = _speedByDistance.Evaluate(range > 1e-6f ? distance / range : 0.0f);
    t.SetLocalPosition(Rv::MoveTowards(at, _targetPosition, speed * Rv::Time::DeltaTime()));
}

void ParallaxRotation::OnAccelerationUpdate(const glm::vec3& acceleration) {
    // The axes cross over: tilt along y turns about x, and tilt along x turns about y with the
    // sign flipped. With a sensitivity of 20, an acceleration of (0.5, 0) gives angles of (0, -10,
    // 0).
    _targetRotation = Rv::Euler(acceleration.y * _sensivity.x, -acceleration.x * _sensivity.y, 0.0f);
}

void ParallaxRotation::Update() {
    ParallaxBehaviour::Update();
    Rv::Transform& t = GetTransform();
    const glm::quat now = t.Rotation();
    const float angle = Rv::Angle(now, _targetRotation);
    if (angle < 1e-3f) return;
    // The curve gives a rate per second, so a value of 20 in a 0.05 s frame turns by at most 1.
    t.SetRotation(Rv::RotateTowards(now, _targetRotation, _dagreesDelataByAngle.Evaluate(angle) * Rv::Time::DeltaTime()));
}
