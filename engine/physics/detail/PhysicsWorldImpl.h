#pragma once
// Internal to engine/physics: the Bullet world behind the facade. Nothing outside this folder
// includes it, so Bullet's headers stay out of the rest of the code base.
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"

class btHeightfieldTerrainShape;

namespace Rv {

class Collider;
class Rigidbody;
class WheelCollider;
class Component;
struct TerrainData;
struct BodyState;

/// World height of a terrain whose corner is at `corner`, clamped to its edges.
[[nodiscard]] float SampleTerrain(const TerrainData& data, const glm::vec3& corner, const glm::vec3& worldPosition);

inline btVector3 ToBt(const glm::vec3& v) noexcept { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) noexcept { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) noexcept { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) noexcept { return {q.w(), q.x(), q.y(), q.z()}; }
inline bool Finite(const glm::vec3& v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const glm::quat& q) noexcept {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// A rigid pose (no scale).
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    [[nodiscard]] Pose operator*(const Pose& local) const noexcept {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    [[nodiscard]] Pose Inverse() const noexcept {
        const glm::quat inv = glm::conjugate(rotation);
        return {inv * -position, inv};
    }
    [[nodiscard]] btTransform ToBt() const noexcept { return btTransform(Rv::ToBt(rotation), Rv::ToBt(position)); }
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Terrain };

/// What a collider asks for, in its object's local space before scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    const std::vector<glm::vec3>* triangles = nullptr;
    const TerrainData* terrain = nullptr;
    uint32_t version = 0;

    [[nodiscard]] bool SameAs(const ShapeDesc& o) const noexcept {
        return kind == o.kind && center == o.center && size == o.size && radius == o.radius &&
               height == o.height && direction == o.direction && version == o.version;
    }
};

/// Stored as each Bullet object's user pointer: which collider or body the object stands for.
struct ObjectTag {
    struct ColliderState* collider = nullptr;  // a stand-alone collider object
    BodyState* body = nullptr;                 // a rigid body (children by compound index)
};

struct ColliderState {
    Collider* collider = nullptr;
    uint32_t serial = 0;  // creation order: fixes the order of contact events
    ShapeDesc desc;
    glm::vec3 scale{1.0f};
    bool trigger = false;
    bool built = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;       // triangles of a mesh shape
    std::vector<float> heights;                 // samples of a terrain shape (Bullet reads them)
    glm::vec3 shapeOffset{0.0f};                // terrain: shape origin relative to the corner
    BodyState* body = nullptr;                  // owning body when part of its compound
    int childIndex = -1;
    BodyState* attachedTo = nullptr;            // body the collider moves with (any kind)
    std::unique_ptr<btCollisionObject> object;  // stand-alone object
    ObjectTag tag;
    Pose shapePose;                             // world pose of the shape, as last synced
};

struct WheelState {
    WheelCollider* wheel = nullptr;
    BodyState* body = nullptr;
    int index = -1;  // in the body's vehicle
    bool grounded = false;
    float rpm = 0.0f;
};

struct BodyState {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> children;          // colliders that belong to the compound
    std::vector<ColliderState*> compoundChildren;  // those in the compound now, by child index
    ObjectTag tag;
    Pose lastWritten;   // object pose written to (or read from) its Transform
    bool hasMovePosition = false, hasMoveRotation = false;
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 linearForce{0.0f}, linearImpulse{0.0f};    // world, mass-dependent
    glm::vec3 linearAccel{0.0f}, linearDeltaV{0.0f};     // world, mass-independent
    glm::vec3 torque{0.0f}, angularImpulse{0.0f};
    glm::vec3 angularAccel{0.0f}, angularDeltaV{0.0f};
    glm::vec3 preStepVelocity{0.0f};
    bool shapeDirty = true;
    std::vector<WheelState*> wheels;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    bool vehicleDirty = false;
};

struct PairState {
    Ref<Collider> a, b;
    bool trigger = false;
};
/// Two colliders' serials, the lower first.
using PairKey = std::pair<uint32_t, uint32_t>;
/// The buffers of the contact pass (PhysicsWorld.cpp), kept from step to step.
struct ContactBuffers;

/// One candidate of a query.
struct QueryHit {
    Collider* collider = nullptr;
    float fraction = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

struct QueryFilter {
    int layerMask = -1;
    bool hitTriggers = false;
    const BodyState* ignoreBody = nullptr;
};

struct PhysicsWorldImpl {
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    // Registration (from the components' enable and disable hooks).
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);

    void Step(float dt);
    /// Re-homes colliders if anything was added or removed, then syncs poses and shapes.
    void Sync(bool full);
    void SyncIfDirty() {
        if (topologyDirty) Sync(true);
    }

    // Body state changes that Bullet must hear of at once.
    void ApplyBodySettings(BodyState& b);
    void ApplyMass(BodyState& b);

    // Queries.
    /// Hits nearest first, one per collider, in a buffer the world keeps: valid until the next query.
    const std::vector<QueryHit>& RayAll(const glm::vec3& from, const glm::vec3& to, const QueryFilter& f);
    const std::vector<QueryHit>& SweepSphere(const glm::vec3& from, const glm::vec3& to, float radius,
                                      const QueryFilter& f);
    [[nodiscard]] static ColliderState* StateOf(const Collider& c) noexcept;
    /// The enabled body a component's object belongs to (its own or the nearest above).
    [[nodiscard]] static BodyState* OwnerOf(const Component& c);
    [[nodiscard]] Collider* Resolve(const btCollisionObject* obj, int childIndex) const noexcept;
    [[nodiscard]] bool Accepts(const Collider& c, const QueryFilter& f) const;
    [[nodiscard]] static bool ContainsPoint(const ColliderState& s, const glm::vec3& p);
    [[nodiscard]] static Bounds ShapeBounds(const ColliderState& s);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;

    std::vector<QueryHit> queryHits;  // what the last query found
    std::vector<std::unique_ptr<ColliderState>> colliders;  // registration order
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<WheelState>> wheels;
    std::vector<std::pair<PairKey, PairState>> pairs;  // touching after the last step, by key
    std::unique_ptr<ContactBuffers> contactBuffers;
    uint32_t nextSerial = 1;
    bool topologyDirty = true;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = false;
    int64_t steps = 0;
    float lastDt = 0.02f;

private:
    void BuildShape(ColliderState& s, const glm::vec3& scale);
    void RemoveObject(ColliderState& s);
    void DetachFromBody(ColliderState& s);
    void RebuildCompound(BodyState& b);
    void ClearCompound(BodyState& b);
    void RebuildVehicle(BodyState& b);
    void SyncBody(BodyState& b, bool stepping);
    void SyncCollider(ColliderState& s);
    void ApplyForces(BodyState& b, float dt);
    void UpdateVehicleInputs(BodyState& b, float dt);
    /// A braked vehicle whose brakes stop it stays where its tyres grip.
    void HoldIfBraked(BodyState& b, float dt);
    void ReadVehicle(BodyState& b, float dt);
    void WriteBack(BodyState& b);
    void CollectContacts();
    [[nodiscard]] Pose BodyComPose(const BodyState& b) const;
};

}  // namespace Rv
