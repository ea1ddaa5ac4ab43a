#pragma once
// Tilt parallax: a base that reads the device's acceleration (optionally smoothed) each frame,
// and two followers that move or turn their object with it.
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

class ParallaxBehaviour : public Rv::Component {
public:
    static constexpr float kSmoothTime = 0.5f;

    // Scene data.
    bool _smoothData = false;
    /// Off unless asked for: the debug lines are for a developer holding a phone.
    bool _logEnabled = false;

    virtual void OnAccelerationUpdate(const glm::vec3& /*acceleration*/) {}
    [[nodiscard]] glm::vec3 CurrentAcceleration() const noexcept { return _currentAcceleration; }
    /// The debug overlay's lines (built only while logging is on).
    [[nodiscard]] const std::string& DebugText() const noexcept { return _debugText; }

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 _currentAcceleration{0.0f};
    glm::vec3 velocity{0.0f};
    std::string _debugText;
};

/// Moves its object within a small square by the tilt; jumps when the data is smoothed already.
class ParallaxMovement : public ParallaxBehaviour {
public:
    Rv::AnimationCurve _speedByDistance = Rv::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    glm::vec2 _sensivity{1.0f, 1.0f};

    void OnAccelerationUpdate(const glm::vec3& acceleration) override;
    [[nodiscard]] glm::vec3 TargetPosition() const noexcept { return _targetPosition; }

protected:
    void Update() override;

private:
    glm::vec3 _targetPosition{0.0f};
};

/// Turns its object by the tilt, at a rate the angle still to go sets.
class ParallaxRotation : public ParallaxBehaviour {
public:
    Rv::AnimationCurve _dagreesDelataByAngle = Rv::AnimationCurve::Linear(0.0f, 0.0f, 20.0f, 40.0f);
    glm::vec2 _sensivity{20.0f, 20.0f};

    void OnAccelerationUpdate(const glm::vec3& acceleration) override;
    [[nodiscard]] glm::quat TargetRotation() const noexcept { return _targetRotation; }

protected:
    void Update() override;

private:
    glm::quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
