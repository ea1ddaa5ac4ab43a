#include "core/math/PhysicsBodyExtensions.h"

#include <cmath>

namespace Tenvar::Extensions {

namespace {

// Shortens `v` to the limit; false (and `v` untouched) when it is within it.
bool Cap(glm::vec3& v, float maxMagnitude) {
    const float limit = maxMagnitude > 0.0f ? maxMagnitude : 0.0f;
    const float length = glm::length(v);
    if (!(length > limit)) return false;
    v = v / length * limit;
    return true;
}

}  // namespace

bool PhysicsBodyExtensions::CapVelocity(Rv::Rigidbody& body, float maxMagnitude) {
    glm::vec3 v = body.Velocity();
    if (!Cap(v, maxMagnitude)) return false;
    body.SetVelocity(v);
    return true;
}

bool PhysicsBodyExtensions::CapAngularVelocity(Rv::Rigidbody& body, float maxMagnitude) {
    glm::vec3 w = body.AngularVelocity();
    if (!Cap(w, maxMagnitude)) return false;
    body.SetAngularVelocity(w);
    return true;
}

}  // namespace Tenvar::Extensions
