#pragma once
// Base of the shapes that take part in contacts and queries. Shape fields are scene data; a
// change made at run time is picked up at the next physics step.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Rv {

struct ColliderState;
struct ShapeDesc;

class Collider : public Component {
public:
    ~Collider() override;

    /// Triggers report enter / stay / exit and never push.
    bool isTrigger = false;
    /// Shapes closer than this count as touching.
    float contactOffset = 0.01f;

    /// The body this collider belongs to: the nearest enabled Rigidbody on its object or above.
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;
    /// The layer of its object (0..31).
    [[nodiscard]] int Layer() const;
    /// World-space box around the shape; empty bounds at the object's position while disabled.
    [[nodiscard]] Bounds GetBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsWorldImpl;
    /// Fills the shape's description in the object's local space (unscaled).
    virtual void DescribeShape(ShapeDesc& out) const = 0;

    ColliderState* _state = nullptr;  // owned by the physics world while enabled
};

class BoxCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

private:
    void DescribeShape(ShapeDesc& out) const override;
};

class SphereCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

private:
    void DescribeShape(ShapeDesc& out) const override;
};

class CapsuleCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    /// End to end, caps included.
    float height = 2.0f;
    /// Axis of the capsule: 0 = x, 1 = y, 2 = z.
    int direction = 1;

private:
    void DescribeShape(ShapeDesc& out) const override;
};

}  // namespace Rv
