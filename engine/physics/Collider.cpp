/*
 * Keeps a collider registered with the physics world while it is enabled, and copies each shape's
 * own fields, unscaled, into a `ShapeDesc`. Enabling uses `Get`, while the removal paths use
 * `Find` and skip the call when there is no world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace Rv {

Collider::~Collider() {
    // A set `_state` means the collider is still registered, so it must be taken out before the
    // object goes away.
    if (_state)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->Impl().RemoveCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Impl().AddCollider(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Impl().RemoveCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    const BodyState* b = PhysicsWorldImpl::OwnerOf(*this);
    return b ? b->rigidbody : nullptr;
}

int Collider::Layer() const { return GetGameObject().Layer(); }

Bounds Collider::GetBounds() const {
    if (!_state) return {GetTransform().Position(), glm::vec3(0.0f)};
    // Syncs first, because the box is computed from the pose stored in `_state`, not from the
    // Transform.
    PhysicsWorld::Get().Impl().SyncIfDirty();
    return PhysicsWorldImpl::ShapeBounds(*_state);
}

void BoxCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeKind::Box;
    out.center = center;
    out.size = size;
}

void SphereCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeKind::Sphere;
    out.center = center;
    out.radius = radius;
}

void CapsuleCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeKind::Capsule;
    out.center = center;
    out.radius = radius;
    out.height = height;
    out.direction = direction;
}

}  // namespace Rv
