/*
 * Answers ray and sphere-sweep queries and gives access to the world's gravity and trigger
 * setting. For a cast, `Prepare` checks the input, builds the filter and syncs; `RayAll` or
 * `SweepSphere` then collects the accepted hits, `SortHits` orders them and `ToHit` converts them
 * to the public result. The collected hits live in the world's single `queryHits` buffer, which
 * the next query clears, so they must be converted before another query runs. Without a current
 * runtime, casts find nothing and the setters change nothing.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace Rv {

namespace {

// Longest query we hand to the simulation; far beyond any scene of the app.
constexpr float kMaxQueryDistance = 1.0e5f;

// Bullet may report a normal in the object's local space, in which case the object's basis turns
// it to world space. The result is unit length, or zero for a degenerate normal.
glm::vec3 WorldNormal(const btCollisionObject* obj, const btVector3& n, bool inWorld) {
    const btVector3 w = inWorld ? n : obj->getWorldTransform().getBasis() * n;
    const glm::vec3 g = ToGlm(w);
    const float len = glm::length(g);
    return len > 1e-12f ? g / len : glm::vec3(0.0f);
}

// Gathers every accepted hit along a ray instead of just the closest. `m_closestHitFraction` is
// returned unchanged each time, because a smaller value would make Bullet clip the ray and drop
// hits farther away.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(PhysicsWorldImpl& world, const QueryFilter& filter, const glm::vec3& from, const glm::vec3& to)
        : hits(world.queryHits), _world(world), _filter(filter), _from(from), _to(to) {
        hits.clear();
        // Rays pass through the back of triangles: from inside a mesh or below a terrain they
        // do not hit it.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    // Turns off Bullet's own group and mask test; filtering happens in `Accepts`, once the hit has
    // been resolved to a collider.
    bool needsCollision(btBroadphaseProxy* /*proxy*/) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet stores a compound's child index in the same field as a mesh's triangle index.
        // Shapes that supply no such info get -1.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = _world.Resolve(r.m_collisionObject, index);
        // The order matters: `Accepts` reads the collider's state without checking it, so the null
        // tests must come first.
        if (!c || !PhysicsWorldImpl::StateOf(*c) || !_world.Accepts(*c, _filter)) return m_closestHitFraction;
        // A ray that starts inside a solid shape ignores that shape, rather than hitting it from
        // within.
        if (PhysicsWorldImpl::ContainsPoint(*PhysicsWorldImpl::StateOf(*c), _from)) return m_closestHitFraction;
        hits.push_back({c, r.m_hitFraction, _from + (_to - _from) * r.m_hitFraction,
                        WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace)});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
    std::vector<QueryHit>& hits;

private:
    PhysicsWorldImpl& _world;
    QueryFilter _filter;
    glm::vec3 _from, _to;
};

// The sweep counterpart of `RayCollector`, with the same filtering and the same unchanged return
// value. Here the contact point comes from Bullet, since the fraction only gives where the
// sphere's centre is, not where its surface touches.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(PhysicsWorldImpl& world, const QueryFilter& filter, const glm::vec3& from)
        : hits(world.queryHits), _world(world), _filter(filter), _from(from) {
        hits.clear();
    }
    bool needsCollision(btBroadphaseProxy* /*proxy*/) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = _world.Resolve(r.m_hitCollisionObject, index);
        if (!c || !PhysicsWorldImpl::StateOf(*c) || !_world.Accepts(*c, _filter)) return m_closestHitFraction;
        // Overlapping at the start does not count as a hit.
        if (r.m_hitFraction <= 0.0f || PhysicsWorldImpl::ContainsPoint(*PhysicsWorldImpl::StateOf(*c), _from)) return m_closestHitFraction;
        hits.push_back({c, r.m_hitFraction, ToGlm(r.m_hitPointLocal),
                        WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace)});
        return m_closestHitFraction;
    }
    std::vector<QueryHit>& hits;

private:
    PhysicsWorldImpl& _world;
    QueryFilter _filter;
    glm::vec3 _from;
};

// Nearest first, one entry per collider (its first in that order), in place: queries run every
// frame. Ties keep the order found, as a stable sort would, without its buffer.
void SortHits(std::vector<QueryHit>& hits) {
    for (size_t i = 1; i < hits.size(); ++i) {
        const QueryHit h = hits[i];
        // Equal fractions fall back to the lower `serial`, so the order of two colliders hit at
        // the same distance does not depend on which one Bullet reported first. Hits equal in both
        // keep the order found.
        const auto before = [&h](const QueryHit& a) {
            if (h.fraction != a.fraction) return h.fraction < a.fraction;
            return PhysicsWorldImpl::StateOf(*h.collider)->serial < PhysicsWorldImpl::StateOf(*a.collider)->serial;
        };
        size_t j = i;
        for (; j > 0 && before(hits[j - 1]); --j) hits[j] = hits[j - 1];
        hits[j] = h;
    }
    // Relies on the sort above: the first entry of a collider is its nearest. Hits on A, B, A at
    // 0.2, 0.4, 0.6 become A, B. `kept` never passes `i`, so no unread entry is overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
        const bool seen = std::any_of(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(kept),
                                      [&](const QueryHit& u) { return u.collider == hits[i].collider; });
        if (!seen) hits[kept++] = hits[i];
    }
    hits.resize(kept);
}

float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // `t` is the projection of `p` on the segment, clamped to its ends. For a = (0,-1,0), b =
    // (0,1,0) and p = (0,3,0) it is 8 / 4 = 2, clamped to 1, so the distance is measured from `b`
    // and is 2. A zero-length segment gives the distance to `a`.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// The checked input of one cast, meaningful only after `Prepare` returned true: `dir` is then unit
// length and `distance` is positive and finite.
struct Query {
    PhysicsWorldImpl* world = nullptr;
    glm::vec3 dir{0.0f};
    float distance = 0.0f;
    QueryFilter filter;
};

// Common checks of every query; false when there is nothing to cast.
bool Prepare(const glm::vec3& direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
             Query& q) {
    PhysicsWorld* world = Runtime::Current() ? &PhysicsWorld::Get() : nullptr;
    if (!world) return false;
    const float len = glm::length(direction);
    // The negated comparisons also reject NaN, which would pass a plain `<=` test.
    if (!(len > NormalizeEpsilon) || !std::isfinite(len) || !(maxDistance > 0.0f)) return false;
    q.world = &world->Impl();
    q.dir = direction / len;
    // An infinite `maxDistance` becomes 1e5 here, which keeps the cast's end point computable.
    q.distance = std::min(maxDistance, kMaxQueryDistance);
    q.filter.layerMask = layerMask;
    q.filter.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && q.world->queriesHitTriggers);
    // Comes after the rejections, so a query with nothing to cast does not pay for a sync.
    q.world->SyncIfDirty();
    return true;
}

// `length` must be the distance the cast was made with, as fractions are relative to it: 0.25 of a
// 40 unit cast is a distance of 10. The collider must still have its state, which the collectors
// checked.
RaycastHit ToHit(const QueryHit& h, float length) {
    RaycastHit hit;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.fraction * length;
    hit.collider = h.collider;
    const ColliderState* s = PhysicsWorldImpl::StateOf(*h.collider);
    hit.rigidbody = s->attachedTo ? s->attachedTo->rigidbody : nullptr;
    return hit;
}

}  // namespace

const std::vector<QueryHit>& PhysicsWorldImpl::RayAll(const glm::vec3& from, const glm::vec3& to, const QueryFilter& f) {
    RayCollector cb(*this, f, from, to);
    world->rayTest(ToBt(from), ToBt(to), cb);
    SortHits(cb.hits);
    return cb.hits;
}

const std::vector<QueryHit>& PhysicsWorldImpl::SweepSphere(const glm::vec3& from, const glm::vec3& to, float radius,
                                                    const QueryFilter& f) {
    // The floor keeps a tiny radius from giving Bullet a degenerate sphere. A sphere looks the
    // same in every orientation, so the sweep needs no rotation.
    btSphereShape sphere(std::max(radius, 1e-4f));
    SweepCollector cb(*this, f, from);
    const btQuaternion none(0, 0, 0, 1);
    world->convexSweepTest(&sphere, btTransform(none, ToBt(from)), btTransform(none, ToBt(to)), cb, 0.0f);
    SortHits(cb.hits);
    return cb.hits;
}

bool PhysicsWorldImpl::Accepts(const Collider& c, const QueryFilter& f) const {
    const int layer = c.GetGameObject().Layer();
    // Also guards the shift below, which is undefined for a negative count or one of 32 and more.
    // Layer 5 tests bit value 32.
    if (layer < 0 || layer >= LayerMask::LayerCount) return false;
    if ((static_cast<unsigned>(f.layerMask) & (1u << static_cast<unsigned>(layer))) == 0) return false;
    if (c._state->trigger && !f.hitTriggers) return false;
    if (f.ignoreBody && c._state->attachedTo == f.ignoreBody) return false;
    return true;
}

// Tells whether a world-space point is inside the shape, surface included for box, sphere and
// capsule. The collectors use it to leave out shapes that a cast starts in.
bool PhysicsWorldImpl::ContainsPoint(const ColliderState& s, const glm::vec3& p) {
    const ShapeDesc& d = s.desc;
    const glm::vec3 a = glm::abs(s.scale);
    if (d.kind == ShapeKind::Terrain) {
        const TerrainData& t = *d.terrain;
        // Removing `shapeOffset` from the shape's position gives the terrain's lowest x and z
        // corner. Within that footprint, a point at any depth below the surface counts as inside.
        const glm::vec3 corner = s.shapePose.position - s.shapeOffset;
        if (p.x < corner.x || p.z < corner.z || p.x > corner.x + t.size.x || p.z > corner.z + t.size.z) return false;
        return p.y < SampleTerrain(t, corner, p);
    }
    // The conjugate is the inverse of a unit rotation. Scale is not undone here, so the cases
    // below scale the dimensions instead; absolute values make mirrored scales work.
    const glm::vec3 local = glm::conjugate(s.shapePose.rotation) * (p - s.shapePose.position);
    switch (d.kind) {
        case ShapeKind::Box: {
            const glm::vec3 half = glm::abs(d.size) * a * 0.5f;
            return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
        }
        case ShapeKind::Sphere:
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 with
            // scale (1, 3, 2) gives 1.5.
            return glm::length(local) <= std::abs(d.radius) * std::max({a.x, a.y, a.z});
        case ShapeKind::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            // The modulo picks the two axes across the capsule; for y (1) they are 2 and 0. `half`
            // is the distance from the centre to each cap's centre: height 2 and radius 0.5 at
            // scale 1 give 0.5. A height below twice the radius clamps it to 0, leaving a sphere.
            const float r = std::abs(d.radius) * std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
            const float half = std::max(std::abs(d.height) * a[axis] * 0.5f - r, 0.0f);
            glm::vec3 tip(0.0f);
            tip[axis] = half;
            return DistanceToSegment(local, -tip, tip) <= r;
        }
        default:
            // Meshes have no inside here; for rays, the back-face filter in `RayCollector` covers
            // that case.
            return false;
    }
}

Bounds PhysicsWorldImpl::ShapeBounds(const ColliderState& s) {
    if (!s.shape) return {s.shapePose.position, glm::vec3(0.0f)};
    btVector3 lo, hi;
    s.shape->getAabb(s.shapePose.ToBt(), lo, hi);
    // Centre and half-size: corners at 1 and 5 on an axis give 3 and 2.
    return {(ToGlm(lo) + ToGlm(hi)) * 0.5f, (ToGlm(hi) - ToGlm(lo)) * 0.5f};
}

glm::vec3 Physics::Gravity() {
    if (!Runtime::Current()) return DefaultGravity;
    return PhysicsWorld::Get().Gravity();
}

void Physics::SetGravity(const glm::vec3& gravity) {
    // Checked before the runtime, so a bad value is reported even when there is no world to
    // change.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Debug::LogWarning("Physics: gravity must be finite; unchanged");
        return;
    }
    if (!Runtime::Current()) return;
    PhysicsWorld::Get().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    return Runtime::Current() ? PhysicsWorld::Get().Impl().queriesHitTriggers : false;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (Runtime::Current()) PhysicsWorld::Get().Impl().queriesHitTriggers = hit;
}

void Physics::SyncTransforms() {
    if (Runtime::Current()) PhysicsWorld::Get().Impl().Sync(true);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    // Cleared before any check, so a miss never leaves an earlier result in `hit`.
    hit = RaycastHit{};
    Query q;
    if (!Prepare(direction, maxDistance, layerMask, triggers, q)) return false;
    const std::vector<QueryHit>& hits = q.world->RayAll(origin, origin + q.dir * q.distance, q.filter);
    if (hits.empty()) return false;
    hit = ToHit(hits.front(), q.distance);
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Does the same work as the full overload; asking only for yes or no does not stop at the
    // first hit.
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The ray's direction need not be unit length, because `Prepare` normalises it.
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    Query q;
    if (!Prepare(direction, maxDistance, layerMask, triggers, q)) return out;
    // Copies each hit out of the shared buffer, so the returned list stays valid after later
    // queries. It is nearest first, with one entry per collider.
    for (const QueryHit& h : q.world->RayAll(origin, origin + q.dir * q.distance, q.filter))
        out.push_back(ToHit(h, q.distance));
    return out;
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    Query q;
    if (!(radius > 0.0f) || !Prepare(direction, maxDistance, layerMask, triggers, q)) return false;
    const std::vector<QueryHit>& hits = q.world->SweepSphere(origin, origin + q.dir * q.distance, radius, q.filter);
    if (hits.empty()) return false;
    // The distance is how far the sphere's centre travelled, not how far the contact point is from
    // `origin`.
    hit = ToHit(hits.front(), q.distance);
    return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

}  // namespace Rv
