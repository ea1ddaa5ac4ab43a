#include "experiences/mars_landing/HorizonSetupInteractionListener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Tenvar {

void HorizonSetupInteractionListener::OnButtonDown(float dir) {
    _currentAcceleration.x = std::clamp(_currentAcceleration.x + Rv::Time::DeltaTime() * dir * 0.5f, -1.0f, 1.0f);
}

void HorizonSetupInteractionListener::Tick() {
    const float dt = Rv::Time::DeltaTime();
    // The arrow keys stand in for the buttons; the device's sideways tilt adds to their push
    // (on the desktop the tilt keys give it), so the phone itself can level the horizon.
    const bool left = _leftPressed || Rv::Input::GetKey(Rv::KeyCode::LeftArrow);
    const bool right = _rightPressed || Rv::Input::GetKey(Rv::KeyCode::RightArrow);
    if (left) {
        _force -= 2.0f * dt;
        if (right) _force += 2.0f * dt;
    } else if (right) {
        _force += 2.0f * dt;
    } else {
        _force *= kReleasedForceKept;
    }
    // Unbounded, a press of a fifth of a second sent the marker across the whole track and on
    // for a second after the release: no one could stop it inside the level zone.
    _force = std::clamp(_force, -kMaxButtonForce, kMaxButtonForce);
    const float tilt = Rv::Input::State().acceleration.x;
    _currentAcceleration.x = std::clamp(_force + (std::isfinite(tilt) ? tilt : 0.0f), -1.0f, 1.0f);

    const glm::vec3 a = _currentAcceleration;
    _currentNoise = _currentPivotPosition.x > 0.0f ? 0.004f : -0.004f;
    const float blend = (a.y + 1.0f) * 0.5f;
    const glm::vec2 v = glm::vec2(a.x + _currentNoise, -1.0f + (6.0f - -1.0f) * blend) * _sensivity;
    glm::vec2 pivot = _currentPivotPosition + v * dt;
    pivot.x = std::clamp(pivot.x + _currentNoise, -1.0f, 1.0f);
    pivot.y = std::clamp(pivot.y, -1.0f, 1.0f);
    _currentPivotPosition = pivot;

    if (std::fabs(pivot.x) > _correctPivotTreshold || std::fabs(pivot.y) > _correctPivotTreshold) {
        _inRange = false;
        SetAnimatorsSpeed(0.0f);
    } else {
        if (!_inRange) {
            _inRange = true;
            SetAnimatorsSpeed(kInRangeAnimatorSpeed);
        }
        if (_interactionProgress >= 1.0f) {
            InteractionComplete();
            return;
        }
        _interactionProgress += dt * kProgressSpeed;
    }
    SendUpdateEvent(HorizonSetupUpdateArgs{_currentPivotPosition, _interactionProgress});
}

}  // namespace Tenvar
