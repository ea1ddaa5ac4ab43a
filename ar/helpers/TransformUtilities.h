#pragma once
// Small transform helpers the AR scenes put on their models: spin, look at, follow, lift, keep
// level, and turn with another object.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace Rv {
class Transform;
}

/// Faces away from its target, upside down to it: look rotation along -forward with up -up.
class InheritRotation : public Rv::Component {
public:
    Rv::Ref<Rv::Transform> _target;

protected:
    void Update() override;
};

/// Spins about its local y; later enables start again from the angles of the first.
class LocalRotate : public Rv::Component {
public:
    float _speed = 100.0f;  ///< degrees per second

protected:
    void OnEnable() override;
    void Update() override;

private:
    glm::vec3 _defaultAngle{0.0f};
    glm::vec3 angle{0.0f};
    bool _initialized = false;
};

/// Spins about the world y from the angles it had at its first frame.
class Rotate : public Rv::Component {
public:
    float _speed = 100.0f;  ///< degrees per second

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 angle{0.0f};
};

/// Looks at its target when enabled.
class LookAtTransform : public Rv::Component {
public:
    Rv::Ref<Rv::Transform> _targetTransform;

protected:
    void OnEnable() override;
};

/// Looks at its target every frame.
class LookAtTransformContinuous : public Rv::Component {
public:
    Rv::Ref<Rv::Transform> _targetTransform;

protected:
    void Update() override;
};

/// Rises by `_elevation` along its up over `_duration` s of real time, eased by the curve; stops
/// when the time is up (the last step is not forced to the end).
class ElevateTransform : public Rv::Component {
public:
    float _duration = 2.0f;
    Rv::AnimationCurve _elevationCurve = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _elevation = 1.0f;

    /// Elevates again from where the clock stands, without restarting it.
    void StartElevation() noexcept { _isElevating = true; }
    [[nodiscard]] bool IsElevating() const noexcept { return _isElevating; }

protected:
    void Start() override;
    void Update() override;

private:
    bool _isElevating = false;
    double _t = 0.0;
    glm::vec3 _startPosition{0.0f};
    glm::vec3 _endPosition{0.0f};
};

/// Keeps the offset to its target it had when first enabled (or none with `_resetOffset`).
class FollowTransform : public Rv::Component {
public:
    Rv::Ref<Rv::Transform> _target;
    bool _resetOffset = false;

protected:
    void OnEnable() override;
    void Update() override;

private:
    glm::vec3 _offset{0.0f};
    bool _initialized = false;
};

/// Stays level: after every frame its world rotation is the identity.
class RotationBlocker : public Rv::Component {
protected:
    void LateUpdate() override;
};
