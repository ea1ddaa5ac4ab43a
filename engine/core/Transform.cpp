/*
 * Stores a local pose per object and derives world matrices, rotations and scales from it on
 * demand, keeping the results behind bits in _cached. Local setters store a changed value and call
 * InvalidateWorld; world setters convert into the parent's space and then use the local ones.
 * Getters climb through the parents and fill their caches on the way, which is what lets
 * invalidation stop early. The hierarchy methods move owning pointers between a parent's _children
 * and the scene's _roots, then notify components.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace Rv {

// Defined here because _children owns GameObjects, and deleting them needs the complete type that
// the header only forward-declares.
Transform::~Transform() = default;

namespace {
// Equal to the bit: a write of -0 over 0 still lands, as it did before the cache.
template <typename T>
bool SameBits(const T& a, const T& b) noexcept {
    // Unlike ==, this also treats a NaN as equal to the same NaN, so writing it again does not
    // invalidate anything.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::SetLocalPosition(const glm::vec3& p) noexcept {
    if (SameBits(p, _localPosition)) return;
    _localPosition = p;
    InvalidateWorld();
}
void Transform::SetLocalRotation(const glm::quat& q) noexcept {
    const float len = glm::length(q);
    // Keeps the stored rotation at unit length. A length near zero, or NaN, fails the test and
    // gives the identity instead of a division by it.
    const glm::quat normalized = len > 1e-6f ? q / len : glm::quat(1, 0, 0, 0);
    if (SameBits(normalized, _localRotation)) return;
    _localRotation = normalized;
    InvalidateWorld();
}
void Transform::SetLocalScale(const glm::vec3& s) noexcept {
    if (SameBits(s, _localScale)) return;
    _localScale = s;
    InvalidateWorld();
}

void Transform::InvalidateWorld() noexcept {
    // Once a write has cleared the bits, further writes before the next read stop here, so setting
    // position, rotation and scale in a row walks the subtree at most once.
    if (_cached == 0) return;
    _cached = 0;
    for (const auto& child : _children) child->_transform.InvalidateWorld();
}

const glm::mat4& Transform::CachedLocalToWorld() const noexcept {
    if (!(_cached & kWorld)) {
        // Scale applies first, then rotation, then translation: with scale 2 and position (5, 0,
        // 0), the local point (1, 0, 0) lands at (7, 0, 0).
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                                glm::scale(glm::mat4(1.0f), _localScale);
        _world = _parent ? _parent->CachedLocalToWorld() * local : local;
        _cached |= kWorld;
    }
    return _world;
}

glm::mat4 Transform::LocalToWorldMatrix() const noexcept { return CachedLocalToWorld(); }

glm::mat4 Transform::WorldToLocalMatrix() const noexcept {
    if (!(_cached & kInverse)) {
        // Going through CachedLocalToWorld sets kWorld here and above as well. The scales up the
        // chain must be non-zero, since a singular matrix has no inverse.
        _worldInverse = glm::inverse(CachedLocalToWorld());
        _cached |= kInverse;
    }
    return _worldInverse;
}

glm::vec3 Transform::Position() const noexcept {
    // Nothing is stored for this result, so no bit is needed here; the parent's matrix does the
    // caching.
    if (!_parent) return _localPosition;
    return glm::vec3(_parent->CachedLocalToWorld() * glm::vec4(_localPosition, 1.0f));
}

// A root caches its world rotation and scale too (they are its local ones): a child's cached value
// must leave a mark on its parent, or moving the parent would not reach it.
glm::quat Transform::Rotation() const noexcept {
    if (!(_cached & kRotation)) {
        _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _cached |= kRotation;
    }
    return _worldRotation;
}

glm::vec3 Transform::LossyScale() const noexcept {
    if (!(_cached & kScale)) {
        // A product per axis that ignores rotation, so under a rotated, unevenly scaled hierarchy
        // it only approximates the true scale. Parent (2, 1, 1) and local (3, 1, 1) give (6, 1,
        // 1).
        _worldScale = _parent ? _parent->LossyScale() * _localScale : _localScale;
        _cached |= kScale;
    }
    return _worldScale;
}

void Transform::SetPosition(const glm::vec3& p) noexcept {
    if (!_parent) {
        SetLocalPosition(p);
        return;
    }
    // Undoes the parent's whole matrix: under an unrotated, unscaled parent at x = 5, world x = 7
    // is stored as local x = 2.
    SetLocalPosition(glm::vec3(_parent->WorldToLocalMatrix() * glm::vec4(p, 1.0f)));
}

void Transform::SetRotation(const glm::quat& q) noexcept {
    // World rotation is parent * local, so the parent's inverse has to be multiplied on the left.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const noexcept {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const noexcept {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Directions use the rotation alone, so position and scale leave them untouched, unlike points.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const noexcept { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const noexcept {
    return glm::inverse(Rotation()) * d;
}

Transform* Transform::GetChild(int index) const noexcept {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return &_children[static_cast<size_t>(index)]->_transform;
}

Transform* Transform::Find(std::string_view path) const noexcept {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with a matching name wins and the search never backtracks: if two
        // children are called "a" and just the second holds "b", "a/b" finds nothing.
        for (const auto& c : at->_children)
            if (c->Name() == head) {
                next = &c->_transform;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never enters the loop and gives nullptr rather than this object. A trailing
    // slash is harmless, since "a/" leaves an empty rest after "a".
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const noexcept {
    const auto& siblings = _parent ? _parent->_children : _owner->GetScene()->_roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == _owner) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _owner->GetScene()->_roots;
    const int from = GetSiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto owned = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The erase comes first, so `to` is the final index: moving A to 2 in [A, B, C] leaves [B, C],
    // then gives [B, C, A].
    siblings.insert(siblings.begin() + to, std::move(owned));
    if (_parent) _parent->ChildrenChanged();
}

void Transform::ChildrenChanged() const {
    // The list is read afresh on each pass, so a handler that adds a component does not leave a
    // stale iterator behind.
    for (size_t i = 0; i < _owner->Components().size(); ++i) _owner->Components()[i]->OnTransformChildrenChanged();
}

void Transform::SetAsLastSibling() {
    const auto& siblings = _parent ? _parent->_children : _owner->GetScene()->_roots;
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

Transform& Transform::Root() noexcept {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const noexcept {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf starts at the object itself, so this refuses self-parenting too. Either case would
    // form a cycle that owns itself and hangs the upward walks.
    if (parent && parent->IsChildOf(*this)) {
        assert(!"a transform cannot become a child of its own descendant");
        return;
    }
    // The world pose and active state depend on the old parent, so they must be read before the
    // object is detached.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    const bool wasActive = _owner->ActiveInHierarchy();

    Scene* scene = _owner->GetScene();
    auto& from = _parent ? _parent->_children : scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == _owner; });
    assert(it != from.end());
    // Takes over ownership until the object joins its new list; this Transform lives inside that
    // object and would otherwise be destroyed by the erase.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    if (_parent) _parent->ChildrenChanged();

    // The setters skip unchanged values, so the change of parent has to drop the cached world pose
    // itself.
    InvalidateWorld();
    if (parent) {
        _parent = parent;
        _owner->_scene = nullptr;
        parent->_children.push_back(std::move(owned));
    } else {
        _parent = nullptr;
        _owner->_scene = scene;
        scene->_roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        glm::vec3 localScale;
        // Divides out the new parent's scale per axis: world 6 under parent 2 becomes local 3. A
        // zero parent axis cannot be divided out, so the world value is kept.
        for (int i = 0; i < 3; ++i)
            localScale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        SetLocalScale(localScale);
    }

    if (_parent) _parent->ChildrenChanged();
    for (const auto& c : _owner->Components()) c->OnTransformParentChanged();
    // Activation hooks run last, with pose and parent settled, and only when the new parent
    // changed whether the object is active.
    if (_owner->_hooksDeferred || _owner->IsDestroying()) return;
    const bool nowActive = _owner->ActiveInHierarchy();
    if (!wasActive && nowActive) Lifecycle::Activate(*_owner);
    if (wasActive && !nowActive) Lifecycle::Deactivate(*_owner);
}

}  // namespace Rv
