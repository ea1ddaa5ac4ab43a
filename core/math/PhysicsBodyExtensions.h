#pragma once
#include "engine/physics/Rigidbody.h"

namespace Tenvar::Extensions {

class PhysicsBodyExtensions {
public:
    /// Cuts the body's speed to `maxMagnitude`, keeping its direction; true when it was cut. A body
    /// at exactly the limit is left alone.
    static bool CapVelocity(Rv::Rigidbody& body, float maxMagnitude);
    /// The same for the angular velocity.
    static bool CapAngularVelocity(Rv::Rigidbody& body, float maxMagnitude);
};

}  // namespace Tenvar::Extensions
