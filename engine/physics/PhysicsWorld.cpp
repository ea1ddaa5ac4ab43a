/*
 * Runs the engine's rigid bodies, colliders, triggers and wheels on Bullet and carries poses both
 * ways between Bullet and the Transforms. Components register as state records; which collider or
 * wheel belongs to which body is settled later, in Sync, when the topology flag is set. A collider
 * then lives either as a child of its body's compound shape or as a Bullet object of its own. Step
 * syncs, applies forces and wheels, steps Bullet, writes poses back, and compares the touching
 * pairs with those of the step before to raise events. Handlers run last, because they may change
 * the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace Rv {

namespace {

// Floor under a body's mass: it keeps the divisions by mass finite and stops a zero mass from
// turning a dynamic body into an immovable one, which is how Bullet reads mass 0.
constexpr float kMinMass = 1e-7f;
constexpr float kMaxMargin = 0.04f;

Pose ObjectPose(const GameObject& go) {
    const Transform& t = go.GetTransform();
    return {t.Position(), t.Rotation()};
}

// Multiplier per world axis, 0 where frozen and 1 where free: FreezePositionY alone gives (1, 0,
// 1), and FreezePosition (14 = 2 + 4 + 8) gives all zeros.
glm::vec3 LinearFactor(RigidbodyConstraints c) noexcept {
    return {HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
glm::vec3 AngularFactor(RigidbodyConstraints c) noexcept {
    return {HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// The dot product is taken without its sign because q and -q are the same rotation. It is the
// cosine of half the angle between the two, so 1e-7 lets turns up to roughly 0.05 degrees count as
// unmoved.
bool NearlySame(const Pose& a, const Pose& b) noexcept {
    return glm::all(glm::lessThanEqual(glm::abs(a.position - b.position), glm::vec3(1e-6f))) &&
           std::abs(std::abs(glm::dot(a.rotation, b.rotation)) - 1.0f) <= 1e-7f;
}

// Which pairs of Bullet objects are tested at all: static things never meet each other, and a
// body never meets the colliders that move with it.
class PairFilter final : public btOverlapFilterCallback {
public:
    // An installed filter callback replaces Bullet's own group and mask test, so this alone
    // decides which pairs reach the narrow phase and can later produce contacts or trigger events.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
        const auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
        if (!t0 || !t1) return false;
        if (t0->body && t1->body) return true;
        // From here at most one side is a body; the swap puts it in t0, so a single test covers
        // both orders.
        if (t1->body) std::swap(t0, t1);
        // A body's triggers and mesh colliders are separate Bullet objects that overlap it
        // constantly; attachedTo recognises them as its own.
        if (t0->body) return t1->collider->attachedTo != t0->body;
        const ColliderState& a = *t0->collider;
        const ColliderState& b = *t1->collider;
        if (!a.trigger && !b.trigger) return false;  // two stand-alone solids never move by physics
        // At least one side is a trigger here. With no body on either side nothing is simulated,
        // so the pair is dropped; a trigger carried by a body still meets stand-alone colliders
        // and those of other bodies.
        if (!a.attachedTo && !b.attachedTo) return false;
        return a.attachedTo != b.attachedTo;
    }
};

// Wheels look for ground with the world's own queries: triggers and the car itself are skipped.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(PhysicsWorldImpl& world, const BodyState& body) : _world(world), _body(body) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        const QueryFilter filter{-1, false, &_body};
        const std::vector<QueryHit>& hits = _world.RayAll(ToGlm(from), ToGlm(to), filter);
        // Null tells the vehicle that this wheel has no ground under it.
        if (hits.empty()) return nullptr;
        result.m_hitPointInWorld = ToBt(hits.front().point);
        result.m_hitNormalInWorld = ToBt(hits.front().normal);
        result.m_distFraction = hits.front().fraction;
        return &_world;  // any non-null: the vehicle treats the ground as fixed
    }

private:
    PhysicsWorldImpl& _world;
    const BodyState& _body;
};

}  // namespace

// Calls the protected contact hooks of components (a friend of Component).
class PhysicsDispatch {
public:
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    // An event waiting for delivery. It holds handles rather than pointers because handlers that
    // run before it may destroy its target or either collider; velocity and contacts are copies,
    // independent of the step's buffers.
    struct Pending {
        Kind kind;
        Ref<GameObject> target;
        Ref<Collider> self, other;
        Ref<Rigidbody> otherBody;
        glm::vec3 relativeVelocity{0.0f};
        std::vector<ContactPoint> contacts;
    };

    /// `components` is a buffer for the receivers (handles, so that a receiver destroyed by an
    /// earlier one is skipped); it keeps its capacity for the next event.
    static void Deliver(const Pending& e, std::vector<Ref<Component>>& components) {
        GameObject* target = e.target.Get();
        if (!target || target->IsDestroying() || !target->ActiveInHierarchy()) return;
        // Both colliders must still be enabled and not on their way out, and that goes for exit
        // events too.
        if (!Live(e.self) || !Live(e.other)) return;
        components.clear();
        // The receivers are listed before the first call, since a handler may add or remove
        // components and so disturb the list being walked.
        for (const auto& c : target->Components()) components.emplace_back(c.get());
        for (const auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->_destroyRequested || !c->IsActiveAndEnabled()) continue;
            // Checked again before each receiver: the previous one may have destroyed the target
            // or disabled a collider.
            if (target->IsDestroying() || !Live(e.self) || !Live(e.other)) return;
            Collider& other = *e.other.Get();
            switch (e.kind) {
                case Kind::TriggerEnter: c->OnTriggerEnter(other); break;
                case Kind::TriggerStay: c->OnTriggerStay(other); break;
                case Kind::TriggerExit: c->OnTriggerExit(other); break;
                case Kind::CollisionEnter: {
                    // Built anew for each receiver, so one that alters its Collision does not
                    // affect what the next one gets.
                    Collision collision;
                    collision.collider = &other;
                    collision.gameObject = &other.GetGameObject();
                    collision.rigidbody = e.otherBody.Get();
                    collision.relativeVelocity = e.relativeVelocity;
                    collision.contacts = e.contacts;
                    c->OnCollisionEnter(collision);
                    break;
                }
            }
        }
    }

private:
    static bool Live(const Ref<Collider>& ref) {
        const Collider* c = ref.Get();
        return c && c->IsActiveAndEnabled() && !static_cast<const Component*>(c)->_destroyRequested &&
               !c->GetGameObject().IsDestroying();
    }
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<PhysicsWorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// Null both without a running engine and while no physics world exists yet; unlike Get, it does
// not create one.
PhysicsWorld* PhysicsWorld::Find() noexcept {
    Runtime* rt = Runtime::Current();
    return rt ? rt->FindSystem<PhysicsWorld>() : nullptr;
}

// Creates the world on first use and hands its ownership to the Runtime. The caller must make sure
// an engine is running.
PhysicsWorld& PhysicsWorld::Get() {
    if (PhysicsWorld* w = Find()) return *w;
    Runtime* rt = Runtime::Current();
    assert(rt && "the physics world needs a running engine");
    return static_cast<PhysicsWorld&>(rt->AdoptSystem(std::make_unique<PhysicsWorld>()));
}

glm::vec3 PhysicsWorld::Gravity() const noexcept { return _impl->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _impl->gravity = gravity;
    _impl->world->setGravity(ToBt(gravity));
    // Bodies ignore Bullet's world gravity (see the flag in ApplyBodySettings), so the new value
    // has to be set on each of them.
    for (auto& b : _impl->bodies) _impl->ApplyBodySettings(*b);
}

int64_t PhysicsWorld::StepCount() const noexcept { return _impl->steps; }

void PhysicsWorld::OnPhysicsStep(float dt) { _impl->Step(dt); }

// Reused by every step: a steady step (the same pairs touching) allocates nothing.
struct ContactBuffers {
    // One contact point filed under its pair. The key holds the lower serial first and a is that
    // collider, so a pair looks the same whichever way round Bullet reports it.
    struct Touching {
        PairKey key;
        size_t order = 0;  // the point's place in the manifolds, kept within a pair
        ColliderState* a = nullptr;
        ColliderState* b = nullptr;
        ContactPoint point;  // normal towards a
    };
    std::vector<Touching> touching;
    std::vector<ContactPoint> points;  // one pair's, for its collision events
    // Becomes the world's pair list by a swap, so the two vectors trade places from step to step
    // and both keep their capacity.
    std::vector<std::pair<PairKey, PairState>> next;
    std::vector<PhysicsDispatch::Pending> events;
    std::vector<Ref<Component>> receivers;
};

// The Bullet world keeps plain pointers to the configuration, dispatcher, broadphase and solver,
// and its pair cache one to the filter, so these must exist first and outlive its use of them.
PhysicsWorldImpl::PhysicsWorldImpl() : contactBuffers(std::make_unique<ContactBuffers>()) {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(ToBt(gravity));
    pairFilter = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(pairFilter.get());
}

// Objects leave the Bullet world while they still exist, and each component's _state is cleared so
// that a later Remove call for it returns at once instead of following a dangling pointer.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (auto& b : bodies) {
            world->removeRigidBody(b->body.get());
        b->rigidbody->_state = nullptr;
    }
    for (auto& s : colliders) {
        if (s->object) world->removeCollisionObject(s->object.get());
        s->collider->_state = nullptr;
    }
    for (auto& w : wheels) w->wheel->_state = nullptr;
}

// Only registers the collider; its shape and Bullet object are made by SyncCollider, and its body
// is found at the next Sync. Adding it twice does nothing.
void PhysicsWorldImpl::AddCollider(Collider& c) {
    if (c._state) return;
    auto s = std::make_unique<ColliderState>();
    s->collider = &c;
    // Serials only count up, so a pair remembered for a removed collider cannot be mistaken for
    // one of a newer collider.
    s->serial = nextSerial++;
    // Bullet will hold the address of this tag. The state sits on the heap, so it does not move
    // when the vector of colliders grows.
    s->tag.collider = s.get();
    c._state = s.get();
    colliders.push_back(std::move(s));
    topologyDirty = true;
}

// The order matters: the shape must leave the compound, and the object the Bullet world, before
// the state that owns both is freed.
void PhysicsWorldImpl::RemoveCollider(Collider& c) {
    ColliderState* s = c._state;
    if (!s) return;
    DetachFromBody(*s);
    RemoveObject(*s);
    // Forgetting the pairs means that no exit event follows for this collider. Erasing keeps the
    // rest sorted, as FindPair needs.
    std::erase_if(pairs, [&](const auto& kv) { return kv.first.first == s->serial || kv.first.second == s->serial; });
    c._state = nullptr;
    std::erase_if(colliders, [&](const auto& p) { return p.get() == s; });
    topologyDirty = true;
}

void PhysicsWorldImpl::AddBody(Rigidbody& rb) {
    if (rb._state) return;
    auto b = std::make_unique<BodyState>();
    b->rigidbody = &rb;
    b->tag.body = b.get();
    b->compound = std::make_unique<btCompoundShape>();
    // No motion state is passed: SyncBody and WriteBack copy the poses by hand.
    btRigidBody::btRigidBodyConstructionInfo info(rb._mass, nullptr, b->compound.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(&b->tag);
    // Starting from the current pose keeps the first step from taking the body for teleported.
    b->lastWritten = ObjectPose(rb.GetGameObject());
    rb._state = b.get();
    b->body->setWorldTransform(BodyComPose(*b).ToBt());
    // Bullet derives a kinematic body's velocity from its interpolation pose; left at the origin,
    // it would make the first step look like a huge jump.
    b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
    b->body->setLinearVelocity(ToBt(rb._velocity));
    b->body->setAngularVelocity(ToBt(rb._angularVelocity));
    ApplyBodySettings(*b);
    bodies.push_back(std::move(b));
    topologyDirty = true;
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& rb) {
    BodyState* b = rb._state;
    if (!b) return;
    // The velocities go back to the component, from which AddBody reads them if the body is
    // registered again.
    rb._velocity = ToGlm(b->body->getLinearVelocity());
    rb._angularVelocity = ToGlm(b->body->getAngularVelocity());
    // The vehicle goes before its raycaster, and both before the body, since the vehicle points at
    // both.
    b->vehicle.reset();
    b->raycaster.reset();
    for (auto& w : wheels)
        if (w->body == b) w->body = nullptr;
    world->removeRigidBody(b->body.get());
    ClearCompound(*b);
    // These colliders outlive the body; with body null, the next Sync gives them a new owner or an
    // object of their own.
    for (ColliderState* s : b->children) s->body = nullptr;
    // Triggers and meshes are attached without being children of the compound, so the whole list
    // is searched.
    for (auto& s : colliders)
        if (s->attachedTo == b) s->attachedTo = nullptr;
    b->children.clear();
    rb._state = nullptr;
    std::erase_if(bodies, [&](const auto& p) { return p.get() == b; });
    topologyDirty = true;
}

void PhysicsWorldImpl::AddWheel(WheelCollider& w) {
    if (w._state) return;
    auto s = std::make_unique<WheelState>();
    s->wheel = &w;
    w._state = s.get();
    wheels.push_back(std::move(s));
    topologyDirty = true;
}

void PhysicsWorldImpl::RemoveWheel(WheelCollider& w) {
    WheelState* s = w._state;
    if (!s) return;
    if (s->body) {
        // The vehicle addresses wheels by position, so removing one shifts those behind it. It is
        // rebuilt at once, before the wheel's state is freed.
        std::erase(s->body->wheels, s);
        RebuildVehicle(*s->body);
    }
    w._state = nullptr;
    std::erase_if(wheels, [&](const auto& p) { return p.get() == s; });
    topologyDirty = true;
}

// Bullet places a body's origin at its centre of mass. An unrotated object at (0, 1, 0) with a
// centre of mass of (0, -0.5, 0) gives a Bullet pose at (0, 0.5, 0); WriteBack undoes the shift.
Pose PhysicsWorldImpl::BodyComPose(const BodyState& b) const {
    const Pose object = ObjectPose(b.rigidbody->GetGameObject());
    return object * Pose{b.rigidbody->_centerOfMass, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
}

ColliderState* PhysicsWorldImpl::StateOf(const Collider& c) noexcept { return c._state; }

// Climbs from the component's own object towards the root, so the nearest Rigidbody wins. One that
// is not registered is passed over; null means there is no owner.
BodyState* PhysicsWorldImpl::OwnerOf(const Component& c) {
    for (const Transform* t = &c.GetGameObject().GetTransform(); t; t = t->Parent())
        for (Rigidbody* rb : t->GetGameObject().GetComponents<Rigidbody>())
            if (rb->_state) return rb->_state;
    return nullptr;
}

void PhysicsWorldImpl::ApplyMass(BodyState& b) {
    const Rigidbody& rb = *b.rigidbody;
    if (rb._isKinematic) {
        // Mass 0 is Bullet's mark for a body that forces and contacts cannot move.
        b.body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        const float mass = std::max(rb._mass, kMinMass);
        // Fallback for a body without shapes, or whose shapes give an unusable inertia: mass 10
        // gets 1 on each axis. Bullet takes a zero inertia as no rotation about that axis.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (b.compound->getNumChildShapes() > 0) {
            btVector3 fromShape;
            b.compound->calculateLocalInertia(mass, fromShape);
            if (Finite(ToGlm(fromShape)) && fromShape.x() > 0 && fromShape.y() > 0 && fromShape.z() > 0)
                inertia = fromShape;
        }
        b.body->setMassProps(mass, inertia);
    }
    // The world-space tensor is cached from the local one, and ApplyForces reads it.
    b.body->updateInertiaTensor();
}

// Copies the component's settings to the Bullet body and leaves it in the world, whether or not it
// was there before.
void PhysicsWorldImpl::ApplyBodySettings(BodyState& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    // Bullet files a body as static, kinematic or dynamic when it is added, so it is taken out
    // while its flags and mass change.
    if (body.isInWorld()) world->removeRigidBody(&body);
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb._isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Without this flag Bullet would overwrite the gravity set on the body below with the world's.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    ApplyMass(b);
    body.setDamping(0.0f, 0.0f);  // drag is ours, applied before each step
    // Bullet compares speeds, while the threshold is an energy per unit of mass, v * v / 2: a
    // threshold of 0.005 gives a speed of 0.1.
    const float sleep = std::sqrt(2.0f * std::max(rb._sleepThreshold, 0.0f));
    body.setSleepingThresholds(sleep, sleep);
    // Kinematic bodies, vehicles and bodies with no threshold are kept from sleeping. The state is
    // restored only if it was disabled before, so changing a setting does not wake a sleeping
    // body; it takes the forced call because the plain setter refuses to leave that state.
    if (rb._isKinematic || rb._sleepThreshold <= 0.0f || b.vehicle)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.getActivationState() == DISABLE_DEACTIVATION)
        body.forceActivationState(ACTIVE_TAG);
    body.setLinearFactor(ToBt(LinearFactor(rb._constraints)));
    body.setAngularFactor(ToBt(AngularFactor(rb._constraints)));
    world->addRigidBody(&body);
    body.setGravity(rb._useGravity && !rb._isKinematic ? ToBt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorldImpl::RemoveObject(ColliderState& s) {
    if (!s.object) return;
    world->removeCollisionObject(s.object.get());
    s.object.reset();
}

// Clears body, the compound that holds the shape, but not attachedTo, the body the collider moves
// with; the pair filter and the events go by the latter.
void PhysicsWorldImpl::DetachFromBody(ColliderState& s) {
    if (!s.body) return;
    BodyState& b = *s.body;
    std::erase(b.children, &s);
    s.body = nullptr;
    ClearCompound(b);  // at once: the compound must not keep a shape that may go
}

void PhysicsWorldImpl::ClearCompound(BodyState& b) {
    while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    // Membership in b.children stays, so the dirty flag is enough for the next Sync to fill the
    // compound again.
    for (ColliderState* c : b.compoundChildren) c->childIndex = -1;
    b.compoundChildren.clear();
    b.shapeDirty = true;
}

// Bakes the scale into the shape. Primitives use its absolute value, while a mesh keeps the sign
// and is mirrored by a negative scale. The old shape must already be out of its compound and
// object.
void PhysicsWorldImpl::BuildShape(ColliderState& s, const glm::vec3& scale) {
    const ShapeDesc& d = s.desc;
    const glm::vec3 a = glm::abs(scale);
    // The shape goes before the triangles it points at.
    s.shape.reset();
    s.mesh.reset();
    s.shapeOffset = glm::vec3(0.0f);
    switch (d.kind) {
        case ShapeKind::Box: {
            // Half extents: size 2 at scale 3 gives 3. The floor keeps a flat box from having zero
            // thickness.
            const glm::vec3 half = glm::max(glm::abs(d.size) * a * 0.5f, glm::vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin shrinks with thin boxes: a smallest half extent of 0.05 gives 0.01
            // instead of 0.04.
            box->setMargin(std::min(kMaxMargin, 0.2f * std::min({half.x, half.y, half.z})));
            s.shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, 2,
            // 1) becomes 1.
            s.shape = std::make_unique<btSphereShape>(std::max(std::abs(d.radius) * std::max({a.x, a.y, a.z}), 1e-4f));
            break;
        case ShapeKind::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float along = a[axis];
            const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
            const float r = std::max(std::abs(d.radius) * across, 1e-4f);
            // Bullet's capsule height leaves out the caps: height 2 and radius 0.5 give 1. A
            // height below two radii gives 0, which is a sphere.
            const float h = std::max(std::abs(d.height) * along - 2.0f * r, 0.0f);
            if (axis == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (axis == 1) s.shape = std::make_unique<btCapsuleShape>(r, h);
            else s.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            break;
        }
        case ShapeKind::Mesh: {
            const auto& v = *d.triangles;
            // Without one full triangle the shape stays null, and SyncCollider then makes no
            // object. Leftover vertices after the last full triple are ignored.
            if (v.size() < 3) break;
            s.mesh = std::make_unique<btTriangleMesh>();
            for (size_t i = 0; i + 2 < v.size(); i += 3)
                s.mesh->addTriangle(ToBt(v[i] * scale), ToBt(v[i + 1] * scale), ToBt(v[i + 2] * scale));
            s.shape = std::make_unique<btBvhTriangleMeshShape>(s.mesh.get(), true);
            break;
        }
        case ShapeKind::Terrain: {
            const TerrainData& t = *d.terrain;
            // A cell needs two samples along each side, and the spacing below divides by the
            // resolution minus one.
            if (t.resolutionX < 2 || t.resolutionZ < 2) break;
            // Bullet reads the heights in place without copying them, so they live in the state
            // for as long as the shape does.
            s.heights.resize(t.heights.size());
            float lo = 0.0f, hi = 0.0f;
            for (size_t i = 0; i < t.heights.size(); ++i) {
                s.heights[i] = t.heights[i] * t.size.y;
                // The first sample sets both bounds, so terrain lying wholly above or below zero
                // still gets a tight range.
                lo = i == 0 ? s.heights[i] : std::min(lo, s.heights[i]);
                hi = i == 0 ? s.heights[i] : std::max(hi, s.heights[i]);
            }
            auto field = std::make_unique<btHeightfieldTerrainShape>(t.resolutionX, t.resolutionZ, s.heights.data(), 1.0f,
                                                                     lo, hi, 1, PHY_FLOAT, false);
            // Sample spacing: a width of 100 with 11 samples gives 10.
            field->setLocalScaling(btVector3(t.size.x / static_cast<float>(t.resolutionX - 1), 1.0f,
                                             t.size.z / static_cast<float>(t.resolutionZ - 1)));
            field->setMargin(0.0f);
            // Bullet centres the field on its bounding box; the collider's corner is the origin.
            s.shapeOffset = {t.size.x * 0.5f, (lo + hi) * 0.5f, t.size.z * 0.5f};
            s.shape = std::move(field);
            break;
        }
    }
    // Set even when no shape came out, so an empty mesh is not tried again until its description,
    // scale or trigger flag changes.
    s.built = true;
}

// Needs the shape poses of this Sync, so it runs after SyncCollider has gone over the colliders.
void PhysicsWorldImpl::RebuildCompound(BodyState& b) {
    ClearCompound(b);
    const Pose comInv = BodyComPose(b).Inverse();
    for (ColliderState* s : b.children) {
        if (!s->shape) continue;
        // The index in compoundChildren equals the child's index in Bullet's compound; Resolve
        // relies on this to turn a contact into a collider.
        s->childIndex = static_cast<int>(b.compoundChildren.size());
        b.compoundChildren.push_back(s);
        b.compound->addChildShape((comInv * s->shapePose).ToBt(), s->shape.get());
    }
    b.compound->recalculateLocalAabb();
    // Inertia depends on the shapes and where they sit, so it is worked out once all children are
    // in.
    ApplyMass(b);
    if (b.body->isInWorld()) world->updateSingleAabb(b.body.get());
    b.shapeDirty = false;
}

void PhysicsWorldImpl::RebuildVehicle(BodyState& b) {
    b.vehicle.reset();
    b.raycaster.reset();
    b.vehicleDirty = false;
    // With the vehicle gone, the settings are applied again so that the body may sleep.
    if (b.wheels.empty()) {
        ApplyBodySettings(b);
        return;
    }
    b.raycaster = std::make_unique<WheelRaycaster>(*this, b);
    btRaycastVehicle::btVehicleTuning tuning;
    b.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), b.raycaster.get());
    b.vehicle->setCoordinateSystem(0, 1, 2);
    const Pose comInv = BodyComPose(b).Inverse();
    for (size_t i = 0; i < b.wheels.size(); ++i) {
        WheelState& ws = *b.wheels[i];
        const WheelCollider& w = *ws.wheel;
        // Applies the inverse body pose by hand, taking the wheel's centre from world space into
        // the space of the centre of mass, where Bullet expects it.
        const glm::vec3 mount = comInv.position + comInv.rotation * w.GetTransform().TransformPoint(w.center);
        // A distance of 0.3 with target position 0.5 rests at 0.15; target 0 rests at full
        // extension.
        const float rest = w.suspensionDistance * (1.0f - std::clamp(w.suspensionSpring.targetPosition, 0.0f, 1.0f));
        b.vehicle->addWheel(ToBt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0), rest, std::max(w.radius, 1e-3f),
                            tuning, false);
        ws.index = static_cast<int>(i);
    }
    ApplyBodySettings(b);
}

// Works in order: owners, then shapes and poses, then compounds, then vehicles, each stage reading
// what the previous one settled. Owners are looked up again only when asked or after something was
// added or removed.
void PhysicsWorldImpl::Sync(bool full) {
    if (full || topologyDirty) {
        topologyDirty = false;
        for (auto& sp : colliders) {
            ColliderState& s = *sp;
            BodyState* owner = OwnerOf(*s.collider);
            s.attachedTo = owner;
            ShapeDesc d;
            s.collider->DescribeShape(d);
            const bool primitive = d.kind == ShapeKind::Box || d.kind == ShapeKind::Sphere || d.kind == ShapeKind::Capsule;
            // Only solid primitives join the compound. Triggers, meshes and terrain remain
            // separate objects that follow their Transform, even under a body.
            BodyState* wanted = (owner && primitive && !s.collider->isTrigger) ? owner : nullptr;
            if (s.body != wanted) {
                DetachFromBody(s);
                if (wanted) {
                    // The collider's own object has to go, or it would be in the world twice.
                    RemoveObject(s);
                    s.body = wanted;
                    wanted->children.push_back(&s);
                    wanted->shapeDirty = true;
                }
            }
        }
        for (auto& wp : wheels) {
            BodyState* owner = OwnerOf(*wp->wheel);
            if (wp->body == owner) continue;
            if (wp->body) {
                // Both the old and the new owner are marked, as each one's wheel numbering
                // changes.
                std::erase(wp->body->wheels, wp.get());
                wp->body->vehicleDirty = true;
            }
            wp->body = owner;
            if (owner) {
                owner->wheels.push_back(wp.get());
                owner->vehicleDirty = true;
            }
        }
    }
    // Shapes and poses.
    for (auto& sp : colliders) SyncCollider(*sp);
    for (auto& b : bodies) {
        if (b->shapeDirty) {
            RebuildCompound(*b);
            continue;
        }
        // Children that moved relative to their body.
        const Pose comInv = BodyComPose(*b).Inverse();
        bool moved = false;
        for (ColliderState* s : b->compoundChildren) {
            const Pose local = comInv * s->shapePose;
            const btTransform& cur = b->compound->getChildTransform(s->childIndex);
            const Pose have{ToGlm(cur.getOrigin()), ToGlm(cur.getRotation())};
            if (!NearlySame(local, have)) {
                // The bounds are left alone here and recalculated once after the loop.
                b->compound->updateChildTransform(s->childIndex, local.ToBt(), false);
                moved = true;
            }
        }
        if (moved) {
            b->compound->recalculateLocalAabb();
            ApplyMass(*b);
        }
    }
    for (auto& b : bodies)
        if (b->vehicleDirty) RebuildVehicle(*b);
}

// Brings one collider up to date. A change of pose only moves it; a new description, scale or
// trigger flag rebuilds shape and object, since the object's flags are set only at its creation.
void PhysicsWorldImpl::SyncCollider(ColliderState& s) {
    Collider& c = *s.collider;
    const Transform& t = c.GetTransform();
    ShapeDesc d;
    c.DescribeShape(d);
    const glm::vec3 scale = t.LossyScale();
    const bool trigger = c.isTrigger;
    const bool rebuild = !s.built || !d.SameAs(s.desc) || scale != s.scale || trigger != s.trigger;
    s.desc = d;
    s.scale = scale;
    s.trigger = trigger;
    if (rebuild) {
        if (s.body) ClearCompound(*s.body);  // it holds the old shape: take it out before it goes
        RemoveObject(s);
        BuildShape(s, scale);
    }
    // World pose of the shape: terrain keeps world axes.
    if (d.kind == ShapeKind::Terrain)
        s.shapePose = {t.Position() + d.center + s.shapeOffset, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    else
        s.shapePose = Pose{t.Position(), t.Rotation()} * Pose{d.center * scale, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    // Children of a compound have no object: their pose reaches Bullet through the compound.
    // Neither does a collider without a shape.
    if (s.body || !s.shape) return;
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        s.object->setUserPointer(&s.tag);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        s.object->setCollisionFlags(flags);
        // Bullet skips pairs in which both objects are inactive; a trigger kept awake goes on
        // reporting a body that has fallen asleep inside it.
        if (s.trigger) s.object->forceActivationState(DISABLE_DEACTIVATION);
        s.object->setWorldTransform(s.shapePose.ToBt());
        world->addCollisionObject(s.object.get());
    } else {
        s.object->setWorldTransform(s.shapePose.ToBt());
    }
}

// Takes the Transform, or a requested move, into Bullet. The stepping flag tells the pass inside
// Step from one made between steps.
void PhysicsWorldImpl::SyncBody(BodyState& b, bool stepping) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    Pose target = ObjectPose(rb.GetGameObject());
    // WriteBack stored the pose it gave the Transform, so a difference means that something else
    // has moved the object since.
    const bool teleported = !NearlySame(target, b.lastWritten);
    // Position and rotation are requested separately; whichever is missing comes from the
    // Transform.
    if (b.hasMovePosition) target.position = b.movePosition;
    if (b.hasMoveRotation) target.rotation = glm::normalize(b.moveRotation);
    const bool moved = b.hasMovePosition || b.hasMoveRotation;
    b.hasMovePosition = b.hasMoveRotation = false;
    const Pose com = target * Pose{rb._centerOfMass, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    if (rb._isKinematic) {
        if (!stepping) return;
        // Travel to the target over the step, so that what it meets is pushed: Bullet derives
        // the velocity from the pose it had (the interpolation pose) to this one.
        body.setWorldTransform(com.ToBt());
        return;
    }
    if (teleported || moved) {
        body.setWorldTransform(com.ToBt());
        // Moving the interpolation pose as well makes this a jump rather than a motion with a
        // velocity.
        body.setInterpolationWorldTransform(com.ToBt());
        body.activate(true);
        if (!stepping) {
            // Between steps the new pose is recorded, so the next step does not see the same
            // teleport again, and the bounds are refreshed so that queries find the body there.
            // Within a step, WriteBack records the pose.
            b.lastWritten = target;
            world->updateSingleAabb(&body);
        }
    }
}

// Turns what was gathered since the last step into velocity, then applies drag. Gravity is left to
// Bullet.
void PhysicsWorldImpl::ApplyForces(BodyState& b, float dt) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const bool any = b.linearForce != glm::vec3(0.0f) || b.linearImpulse != glm::vec3(0.0f) ||
                     b.linearAccel != glm::vec3(0.0f) || b.linearDeltaV != glm::vec3(0.0f) ||
                     b.torque != glm::vec3(0.0f) || b.angularImpulse != glm::vec3(0.0f) ||
                     b.angularAccel != glm::vec3(0.0f) || b.angularDeltaV != glm::vec3(0.0f);
    if (!rb._isKinematic) {
        const float invMass = 1.0f / std::max(rb._mass, kMinMass);
        glm::vec3 v = ToGlm(body.getLinearVelocity());
        // With mass 2 and dt 0.02, a value of 10 adds 0.1 as a force, 5 as an impulse, 0.2 as an
        // acceleration and 10 as a velocity change.
        v += (b.linearForce * invMass * dt + b.linearImpulse * invMass + b.linearAccel * dt + b.linearDeltaV) *
             LinearFactor(rb._constraints);
        // Dividing instead of subtracting keeps a large drag from reversing the motion: drag 1 at
        // dt 0.02 keeps about 98 percent, drag 1000 about 5.
        v *= 1.0f / (1.0f + rb._drag * dt);
        const btMatrix3x3& invI = body.getInvInertiaTensorWorld();
        glm::vec3 w = ToGlm(body.getAngularVelocity());
        w += (ToGlm(invI * ToBt(b.torque * dt + b.angularImpulse)) + b.angularAccel * dt + b.angularDeltaV) *
             AngularFactor(rb._constraints);
        w *= 1.0f / (1.0f + rb._angularDrag * dt);
        // A result that is not finite is dropped, and the body keeps its previous velocities.
        if (Finite(v) && Finite(w)) {
            body.setLinearVelocity(ToBt(v));
            body.setAngularVelocity(ToBt(w));
        }
        // Setting a velocity does not wake a sleeping body. Only a real push does, so idle bodies
        // stay asleep.
        if (any) body.activate(true);
    }
    // Cleared for kinematic bodies too, or the sums would burst out once the body turned dynamic.
    b.linearForce = b.linearImpulse = b.linearAccel = b.linearDeltaV = glm::vec3(0.0f);
    b.torque = b.angularImpulse = b.angularAccel = b.angularDeltaV = glm::vec3(0.0f);
}

// Reads the wheel components anew at each step, so changes to their settings work without
// rebuilding the vehicle.
void PhysicsWorldImpl::UpdateVehicleInputs(BodyState& b, float dt) {
    const float mass = std::max(b.rigidbody->_mass, kMinMass);
    for (WheelState* ws : b.wheels) {
        const WheelCollider& w = *ws->wheel;
        btWheelInfo& info = b.vehicle->getWheelInfo(ws->index);
        const float radius = std::max(w.radius, 1e-3f);
        info.m_wheelsRadius = radius;
        info.m_suspensionRestLength1 =
            w.suspensionDistance * (1.0f - std::clamp(w.suspensionSpring.targetPosition, 0.0f, 1.0f));
        info.m_maxSuspensionTravelCm = std::max(w.suspensionDistance, 0.0f) * 100.0f;
        // Bullet's spring and damper are per unit of chassis mass, and integrated explicitly: a
        // spring or damper too stiff for the step (light bodies with heavy-car settings) would
        // blow up, so both are held inside the range a step of dt can integrate.
        const float share = static_cast<float>(b.wheels.size());
        // At dt 0.02 with four wheels the limits are 156.25 for stiffness and 6.25 for damping. A
        // spring of 35000 gives about 23 under a mass of 1500 and passes; under a mass of 50 it
        // gives 700 and is cut.
        const float maxStiffness = 0.25f / (dt * dt * share);
        const float maxDamping = 0.5f / (dt * share);
        info.m_suspensionStiffness = std::min(std::max(w.suspensionSpring.spring, 0.0f) / mass, maxStiffness);
        info.m_wheelsDampingCompression = std::min(std::max(w.suspensionSpring.damper, 0.0f) / mass, maxDamping);
        info.m_wheelsDampingRelaxation = info.m_wheelsDampingCompression;
        info.m_maxSuspensionForce = BT_LARGE_FLOAT;
        info.m_frictionSlip = std::max(std::min(w.forwardFriction.stiffness, w.sidewaysFriction.stiffness), 0.0f);
        b.vehicle->setSteeringValue(w.SteerAngle() * 3.14159265358979f / 180.0f, ws->index);
        // Torque over radius is the force at the tyre: 300 at radius 0.3 gives 1000.
        b.vehicle->applyEngineForce(w.MotorTorque() / radius, ws->index);
        // Bullet takes the brake as an impulse per step, hence dt: the same torque at dt 0.02
        // gives 20.
        b.vehicle->setBrake(w.BrakeTorque() / radius * dt, ws->index);
    }
}

// Must follow updateVehicle, which finds this step's contacts and suspension forces, and precede
// the Bullet step, whose gravity it cancels in advance.
void PhysicsWorldImpl::HoldIfBraked(BodyState& b, float dt) {
    btRigidBody& body = *b.body;
    if (body.getInvMass() <= 0.0f) return;
    const float mass = 1.0f / body.getInvMass();
    float brakes = 0.0f, grip = 0.0f;
    btVector3 normal(0, 0, 0);
    for (WheelState* ws : b.wheels) {
        if (ws->wheel->MotorTorque() != 0.0f) return;  // driven: its wheels roll
        const btWheelInfo& info = b.vehicle->getWheelInfo(ws->index);
        if (!info.m_raycastInfo.m_isInContact) continue;
        brakes += info.m_brake;  // the impulse a step's brake takes back
        grip += info.m_wheelsSuspensionForce * dt * info.m_frictionSlip;
        normal += info.m_raycastInfo.m_contactNormalWS;
    }
    // Nothing to hold with: no brake on a grounded wheel, or no contact normal to define the
    // slope.
    if (brakes <= 0.0f || normal.length2() < 1e-12f) return;
    normal.normalize();
    auto along = [&](const btVector3& v) { return v - normal * normal.dot(v); };
    // Bullet's rolling friction takes back only part of each step's slide, so a parked car
    // crept down any slope: once the brakes can stop the wheels, the locked tyres hold the
    // body where they grip, against this step's gravity too.
    const btVector3 v = body.getLinearVelocity();
    const btVector3 slide = along(v + body.getGravity() * dt);
    if (mass * along(v).length() > brakes || mass * slide.length() > grip) return;
    // With gravity along the slope of 2 and dt 0.02, a resting body has a slide of 0.04. It is
    // sent uphill at 0.04, and the step's gravity brings it back to rest.
    body.setLinearVelocity(v - slide);
}

void PhysicsWorldImpl::ReadVehicle(BodyState& b, float /*dt*/) {
    const btRigidBody& body = *b.body;
    for (WheelState* ws : b.wheels) {
        const btWheelInfo& info = b.vehicle->getWheelInfo(ws->index);
        ws->grounded = info.m_raycastInfo.m_isInContact;
        const btQuaternion steer(btVector3(0, 1, 0), info.m_steering);
        const btVector3 forward = quatRotate(body.getWorldTransform().getRotation() * steer, btVector3(0, 0, 1));
        const btVector3 at = info.m_raycastInfo.m_hardPointWS - body.getCenterOfMassPosition();
        // Speed of the body at the wheel's mount, along the steered heading, so the body's turning
        // counts as well.
        const float speed = forward.dot(body.getVelocityInLocalPoint(at));
        // Speed over circumference, per minute: 10 at radius 0.5 gives about 191.
        const float rpm = speed / (2.0f * 3.14159265358979f * std::max(info.m_wheelsRadius, 1e-3f)) * 60.0f;
        // Off the ground the wheel keeps its last speed and loses one percent per step.
        ws->rpm = ws->grounded ? rpm : ws->rpm * 0.99f;
    }
}

// Hands Bullet's pose to the Transform, shifted from the centre of mass back to the object's
// origin. A pose that is not finite never reaches the Transform; the body returns to the last
// written pose at rest.
void PhysicsWorldImpl::WriteBack(BodyState& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const btTransform& t = body.getWorldTransform();
    const glm::quat rot = glm::normalize(ToGlm(t.getRotation()));
    const glm::vec3 pos = ToGlm(t.getOrigin()) - rot * rb._centerOfMass;
    Transform& tr = rb.GetTransform();
    if (!Finite(pos) || !Finite(rot)) {
        Debug::LogError(Str("Physics: body '", rb.GetGameObject().Name(), "' left finite space; reset"));
        const Pose back = b.lastWritten * Pose{rb._centerOfMass, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
        body.setWorldTransform(back.ToBt());
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        return;
    }
    tr.SetPosition(pos);
    tr.SetRotation(rot);
    // Read back from the Transform, since SyncBody compares against what the Transform reports and
    // would take a rounding difference for a teleport.
    b.lastWritten = {tr.Position(), tr.Rotation()};
}

// Finds the collider behind a Bullet object. For a body the child index selects it; an unusable
// index still works with a single child, and otherwise the result is null and the contact is
// skipped.
Collider* PhysicsWorldImpl::Resolve(const btCollisionObject* obj, int childIndex) const noexcept {
    if (!obj) return nullptr;
    const auto* tag = static_cast<const ObjectTag*>(obj->getUserPointer());
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider->collider;
    if (!tag->body) return nullptr;
    const auto& children = tag->body->compoundChildren;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < children.size()) return children[static_cast<size_t>(childIndex)]->collider;
    if (children.size() == 1) return children.front()->collider;
    return nullptr;
}

namespace {

// Binary search, so the list must be sorted by key. CollectContacts builds it from sorted points.
const PairState* FindPair(const std::vector<std::pair<PairKey, PairState>>& pairs, const PairKey& key) {
    const auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                     [](const auto& entry, const PairKey& k) { return entry.first < k; });
    return it != pairs.end() && it->first == key ? &it->second : nullptr;
}

}  // namespace

// Groups this step's contact points by pair and compares the pairs with the previous step's: new
// ones enter, remaining triggers stay, missing triggers exit.
void PhysicsWorldImpl::CollectContacts() {
    ContactBuffers& buffers = *contactBuffers;
    std::vector<ContactBuffers::Touching>& touching = buffers.touching;
    touching.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = Resolve(m->getBody0(), pt.m_index0);
            Collider* c1 = Resolve(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->_state || !c1->_state) continue;
            // Bullet also keeps points that are still slightly apart. With offsets of 0.01 and
            // 0.03, a gap of 0.02 counts as touching.
            const float threshold = std::max({c0->contactOffset, c1->contactOffset, 0.0f});
            if (pt.getDistance() > threshold) continue;
            ColliderState* s0 = c0->_state;
            ColliderState* s1 = c1->_state;
            const bool swap = s1->serial < s0->serial;
            const glm::vec3 onB = ToGlm(pt.m_normalWorldOnB);  // from body1 towards body0
            touching.push_back({swap ? PairKey(s1->serial, s0->serial) : PairKey(s0->serial, s1->serial), touching.size(),
                                swap ? s1 : s0, swap ? s0 : s1,
                                {(ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f,
                                 swap ? -onB : onB, pt.getDistance()}});
        }
    }
    // Pairs in key order, each pair's points in the order the manifolds gave them.
    std::sort(touching.begin(), touching.end(), [](const auto& x, const auto& y) {
        // The sort is not stable, so the order number keeps points of equal key in a repeatable
        // sequence.
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    // Handlers run at the end; one that steps the world again gets buffers of its own.
    std::vector<PhysicsDispatch::Pending> events = std::move(buffers.events);
    std::vector<Ref<Component>> receivers = std::move(buffers.receivers);
    events.clear();
    auto body = [](const ColliderState& s) { return s.attachedTo ? s.attachedTo->rigidbody : nullptr; };
    // The velocity from before the solver, as the one after it already contains the bounce.
    // Colliders without a body count as still.
    auto velocity = [](const ColliderState& s) { return s.attachedTo ? s.attachedTo->preStepVelocity : glm::vec3(0.0f); };
    auto trigger = [&](PhysicsDispatch::Kind kind, const ColliderState& self, const ColliderState& other) {
        events.push_back({kind, Ref<GameObject>(&self.collider->GetGameObject()), Ref<Collider>(self.collider),
                          Ref<Collider>(other.collider), Ref<Rigidbody>(body(other)), glm::vec3(0.0f), {}});
    };
    auto collide = [&](const ColliderState& self, const ColliderState& other, const std::vector<ContactPoint>& points,
                       bool flip) {
        std::vector<ContactPoint> contacts = points;
        if (flip)
            for (auto& p : contacts) p.normal = -p.normal;
        PhysicsDispatch::Pending e{PhysicsDispatch::Kind::CollisionEnter, Ref<GameObject>(&self.collider->GetGameObject()),
                                   Ref<Collider>(self.collider), Ref<Collider>(other.collider),
                                   Ref<Rigidbody>(body(other)), velocity(other) - velocity(self), std::move(contacts)};
        events.push_back(e);
        // A collider on a child object reports to that object and also to the one holding the
        // body, unless they are the same.
        if (Rigidbody* rb = body(self); rb && &rb->GetGameObject() != &self.collider->GetGameObject()) {
            e.target = Ref<GameObject>(&rb->GetGameObject());
            events.push_back(std::move(e));
        }
    };
    auto dynamic = [](const ColliderState& s) { return s.attachedTo && !s.attachedTo->rigidbody->_isKinematic; };

    std::vector<std::pair<PairKey, PairState>>& next = buffers.next;
    next.clear();
    for (size_t i = 0; i < touching.size();) {
        size_t end = i + 1;
        while (end < touching.size() && touching[end].key == touching[i].key) ++end;
        const PairKey key = touching[i].key;
        ColliderState& a = *touching[i].a;
        ColliderState& b = *touching[i].b;
        const bool isTrigger = a.trigger || b.trigger;
        const PairState* prev = FindPair(pairs, key);
        if (isTrigger) {
            // A pair that touched as solids and has since become a trigger pair counts as
            // entering.
            const auto kind = !prev || !prev->trigger ? PhysicsDispatch::Kind::TriggerEnter : PhysicsDispatch::Kind::TriggerStay;
            trigger(kind, a, b);
            trigger(kind, b, a);
        } else if (!prev && (dynamic(a) || dynamic(b))) {
            buffers.points.clear();
            for (size_t k = i; k < end; ++k) buffers.points.push_back(touching[k].point);
            collide(a, b, buffers.points, false);
            collide(b, a, buffers.points, true);
        }
        // Recorded even when no event was raised, so a lasting contact is not taken for a new one
        // next step.
        next.push_back({key, PairState{Ref<Collider>(a.collider), Ref<Collider>(b.collider), isTrigger}});
        i = end;
    }
    for (auto& [key, pair] : pairs) {
        if (!pair.trigger || FindPair(next, key)) continue;
        Collider* a = pair.a.Get();
        Collider* b = pair.b.Get();
        if (!a || !b || !a->_state || !b->_state) continue;
        trigger(PhysicsDispatch::Kind::TriggerExit, *a->_state, *b->_state);
        trigger(PhysicsDispatch::Kind::TriggerExit, *b->_state, *a->_state);
    }
    // Swapped before any handler runs, so a collider removed by a handler is erased from the
    // current list.
    pairs.swap(next);
    for (const auto& e : events) PhysicsDispatch::Deliver(e, receivers);
    events.clear();
    receivers.clear();
    // Returned for their capacity; the next step then need not allocate.
    buffers.events = std::move(events);
    buffers.receivers = std::move(receivers);
}

void PhysicsWorldImpl::Step(float dt) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    lastDt = dt;
    ++steps;
    Sync(false);
    for (auto& b : bodies) SyncBody(*b, true);
    for (auto& b : bodies) ApplyForces(*b, dt);
    // Wheels push before the solver, so the velocity read after the step is the body's own
    // (Bullet would otherwise apply them after integrating, leaving them in the velocity).
    for (auto& b : bodies)
        if (b->vehicle) {
            UpdateVehicleInputs(*b, dt);
            b->vehicle->updateVehicle(dt);
            HoldIfBraked(*b, dt);
        }
    // Taken after forces and wheels but before the solver, as the impact velocity for collision
    // events.
    for (auto& b : bodies) b->preStepVelocity = ToGlm(b->body->getLinearVelocity());
    // One step of exactly dt: no sub-steps, no interpolation, the same result every run.
    world->stepSimulation(dt, 0, dt);
    for (auto& b : bodies) WriteBack(*b);
    for (auto& b : bodies)
        if (b->vehicle) ReadVehicle(*b, dt);
    // Comes last because handlers may add or remove bodies, which would upset the loops above.
    CollectContacts();
}

}  // namespace Rv
