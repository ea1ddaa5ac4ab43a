#pragma once
// What OnCollisionEnter receives: the other side of a new contact and where it touched.
#include <vector>

#include <glm/glm.hpp>

namespace Rv {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    /// Points away from the other collider, towards the receiver.
    glm::vec3 normal{0.0f};
    float separation = 0.0f;
};

/// Valid for the duration of the callback; do not store its pointers.
struct Collision {
    Collider* collider = nullptr;      ///< the other collider
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Rigidbody* rigidbody = nullptr;    ///< the other side's body, if any
    /// Velocity of the other side minus that of the receiver, just before they touched.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace Rv
