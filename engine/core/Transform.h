#pragma once
// The hierarchy node of a game object: local pose, parent, and the children it owns.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Rv {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) noexcept : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    [[nodiscard]] GameObject& GetGameObject() const noexcept { return *_owner; }

    // Local pose, relative to the parent.
    [[nodiscard]] const glm::vec3& LocalPosition() const noexcept { return _localPosition; }
    [[nodiscard]] const glm::quat& LocalRotation() const noexcept { return _localRotation; }
    [[nodiscard]] const glm::vec3& LocalScale() const noexcept { return _localScale; }
    void SetLocalPosition(const glm::vec3& p) noexcept;
    void SetLocalRotation(const glm::quat& q) noexcept;
    void SetLocalScale(const glm::vec3& s) noexcept;

    // World pose.
    [[nodiscard]] glm::vec3 Position() const noexcept;
    [[nodiscard]] glm::quat Rotation() const noexcept;
    [[nodiscard]] glm::vec3 LossyScale() const noexcept;
    void SetPosition(const glm::vec3& p) noexcept;
    void SetRotation(const glm::quat& q) noexcept;
    [[nodiscard]] glm::mat4 LocalToWorldMatrix() const noexcept;
    [[nodiscard]] glm::mat4 WorldToLocalMatrix() const noexcept;
    [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& p) const noexcept;
    [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& p) const noexcept;
    [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& d) const noexcept;
    [[nodiscard]] glm::vec3 InverseTransformDirection(const glm::vec3& d) const noexcept;
    [[nodiscard]] glm::vec3 Forward() const noexcept { return Rotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 Right() const noexcept { return Rotation() * glm::vec3(1, 0, 0); }
    [[nodiscard]] glm::vec3 Up() const noexcept { return Rotation() * glm::vec3(0, 1, 0); }

    // Hierarchy.
    [[nodiscard]] Transform* Parent() const noexcept { return _parent; }
    /// Moves this object under `parent` (nullptr: to the root of its scene). With
    /// `worldPositionStays` the world pose is kept, else the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int ChildCount() const noexcept { return static_cast<int>(_children.size()); }
    [[nodiscard]] Transform* GetChild(int index) const noexcept;
    /// Direct child by name, or a path "a/b/c" of names.
    [[nodiscard]] Transform* Find(std::string_view path) const noexcept;
    [[nodiscard]] int GetSiblingIndex() const noexcept;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    [[nodiscard]] Transform& Root() noexcept;
    [[nodiscard]] bool IsChildOf(const Transform& other) const noexcept;

private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    friend class Lifecycle;

    /// Tells this object's components that its children changed.
    void ChildrenChanged() const;
    /// Forgets the cached world pose of this object and everything below it.
    void InvalidateWorld() noexcept;
    [[nodiscard]] const glm::mat4& CachedLocalToWorld() const noexcept;

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;  // owned, in sibling order
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // The world pose, computed on demand and kept until this object or one above it moves or is
    // reparented. A cached value below implies one cached above (each is computed from its
    // parent's), so invalidation stops at an object that has none.
    enum CacheBit : uint8_t { kWorld = 1, kInverse = 2, kRotation = 4, kScale = 8 };
    mutable uint8_t _cached = 0;
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _worldScale{1.0f};
    mutable glm::mat4 _world{1.0f};
    mutable glm::mat4 _worldInverse{1.0f};
};

}  // namespace Rv
