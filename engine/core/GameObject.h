#pragma once
// A named node of a scene: active flag, tag, layer, its Transform and the components it owns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Rv {

class Scene;

class GameObject final : public Object {
public:
    /// Creates an active object under `parent`, or at the root of the active scene.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    /// First object with this name in the loaded scenes (depth-first), or nullptr.
    static GameObject* Find(std::string_view name);
    /// First active object with this tag, or nullptr.
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }
    [[nodiscard]] int Layer() const noexcept { return _layer; }
    void SetLayer(int layer) noexcept { _layer = layer; }

    [[nodiscard]] bool ActiveSelf() const noexcept { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const noexcept;
    /// Activation runs creation and enable hooks at once; deactivation disables every component
    /// below and stops the routines they own.
    void SetActive(bool active);

    [[nodiscard]] Transform& GetTransform() noexcept { return _transform; }
    [[nodiscard]] const Transform& GetTransform() const noexcept { return _transform; }
    [[nodiscard]] Scene* GetScene() const noexcept;
    /// Destroy was asked for this object or an ancestor; it goes at the end of the frame.
    [[nodiscard]] bool IsDestroying() const noexcept;

    /// Adds a component. `init` runs before any hook, so fields can be set as scene data would be.
    template <class T, class Init = std::nullptr_t>
        requires std::is_base_of_v<Component, T>
    T* AddComponent(Init&& init = nullptr) {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        if constexpr (!std::is_same_v<std::decay_t<Init>, std::nullptr_t>) init(*raw);
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    [[nodiscard]] T* GetComponent() const noexcept {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyRequested) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyRequested) out.push_back(t);
        return out;
    }
    /// Searches this object, then its children depth-first.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const noexcept {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _transform._children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// Searches this object, then its ancestors.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const noexcept {
        for (const Transform* t = &_transform; t; t = t->Parent())
            if (auto* c = t->GetGameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept {
        return _components;
    }
    /// Changes whenever a component is added or removed, so lists derived from the components
    /// can be kept until then.
    [[nodiscard]] uint32_t ComponentsVersion() const noexcept { return _componentsVersion; }

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;
    friend class Lifecycle;
    friend class Component;
    friend class RectTransform;  // keeps itself in _rectTransform

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyRequested) out.push_back(t);
        for (const auto& child : _transform._children) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyRequested = false;
    bool _hooksDeferred = false;  // created while a builder runs
    Scene* _scene = nullptr;      // set on roots; children ask their root
    Transform _transform{*this};
    uint32_t _componentsVersion = 0;
    // The object's UI rectangle, kept by the rectangle itself: layout asks for it far too often
    // for a component search. Declared before the components, which clear it as they go.
    Component* _rectTransform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

/// Deferred to the end of the frame; asking twice is harmless.
void Destroy(GameObject& object);
void Destroy(Component& component);
/// At once: for builders, tests and scene unloading, never during a frame's traversals.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
/// Moves a root object into the scene that survives single-mode loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace Rv
