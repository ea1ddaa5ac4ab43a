#pragma once
// Collision rays of the spacecraft and its spent stage: solid colliders only, and never the
// craft's own parts (the stack's colliders, the stage).
#include <initializer_list>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace Tenvar::OrbitRaycast {

/// Nearest hit within `length` along `direction`, skipping triggers and every collider on or
/// below one of the `ignored` transforms (null entries are skipped).
[[nodiscard]] bool Cast(const Rv::Vector3& origin, const Rv::Vector3& direction, float length,
                        Rv::RaycastHit& hit, std::initializer_list<const Rv::Transform*> ignored);

}  // namespace Tenvar::OrbitRaycast
