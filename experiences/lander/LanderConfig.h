#pragma once
// The lander game's tuning, shared read-only by the scene's components.
#include "engine/math/Math.h"

namespace Tenvar {

struct LanderConfig {
    /// Fuel at start; also the divisor of the normalized fuel.
    float fuel = 100.0f;
    float angularDrag = 10.0f;
    float mass = 10.0f;
    /// The scene's gravity is world up times this.
    float gravity = -0.1f;
    /// Velocity given at initialization and at launch.
    Rv::Vector3 startVelocity{-1.0f, 0.0f, 0.0f};
    /// Degrees; the tilt at touchdown must stay below it.
    float maxLandingAngle = 15.0f;
    /// Units per second; the impact speed must stay below it.
    float maxLandingVelocity = 10.0f;
};

}  // namespace Tenvar
