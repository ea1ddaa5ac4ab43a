/*
 * Creates game objects, places them in the scene tree and decides when their components' hooks
 * run. A parent's transform owns its child objects and a scene owns its roots, so activity,
 * destruction and scene membership are answered by climbing the parents instead of being cached.
 * While a builder runs, new objects and components are queued on the runtime with their hooks
 * deferred; otherwise Attach and SetActive run the hooks before they return.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Rv {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

// The loop removes components from the back, so those added last are destroyed first.
GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it belongs to.
    _transform._children.clear();
    while (!_components.empty()) _components.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Runtime* rt = Runtime::Current();
    assert(rt && "objects need a running engine");
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    // This reference stays valid when ownership moves into the parent or scene, because the object
    // itself doesn't move.
    GameObject& go = *owned;
    if (parent) {
        go._transform._parent = parent;
        parent->_children.push_back(std::move(owned));
        parent->ChildrenChanged();
    } else {
        Scene& scene = rt->ActiveSceneOrDefault();
        go._scene = &scene;
        scene._roots.push_back(std::move(owned));
    }
    if (rt->_buildDepth > 0) {
        go._hooksDeferred = true;
        rt->_builtObjects.emplace_back(&go);
    }
    // An empty object has no hooks to run; components added to it run theirs on addition.
    return go;
}

namespace {
GameObject* FindDeep(GameObject& go, std::string_view name, bool byTag) {
    // A tag search skips inactive objects, while a name search finds them too.
    if (byTag ? (go.ActiveInHierarchy() && go.Tag() == name) : go.Name() == name) return &go;
    for (int i = 0; i < go.GetTransform().ChildCount(); ++i)
        if (auto* f = FindDeep(go.GetTransform().GetChild(i)->GetGameObject(), name, byTag)) return f;
    return nullptr;
}

GameObject* FindAnywhere(std::string_view name, bool byTag) {
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    for (Scene* s : scenes)
        for (int i = 0; i < s->RootCount(); ++i)
            if (auto* f = FindDeep(*s->GetRoot(i), name, byTag)) return f;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) { return FindAnywhere(name, false); }
GameObject* GameObject::FindWithTag(std::string_view tag) { return FindAnywhere(tag, true); }

bool GameObject::ActiveInHierarchy() const noexcept {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (!t->GetGameObject()._activeSelf) return false;
    return true;
}

Scene* GameObject::GetScene() const noexcept {
    const Transform* t = &_transform;
    while (t->Parent()) t = t->Parent();
    // Only a root's own scene pointer is set, hence the climb to the top first.
    return t->GetGameObject()._scene;
}

bool GameObject::IsDestroying() const noexcept {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (t->GetGameObject()._destroyRequested) return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Must be taken before the flag changes. Under an inactive parent both readings are false, so
    // switching this object on or off runs no hooks.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    if (_hooksDeferred || IsDestroying()) return;
    const bool nowActive = ActiveInHierarchy();
    if (!wasActive && nowActive) Lifecycle::Activate(*this);
    if (wasActive && !nowActive) Lifecycle::Deactivate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before any hook can run, since hooks may ask for their object.
    c._gameObject = this;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    Runtime* rt = Runtime::Current();
    if (_hooksDeferred) return;  // the whole object gets its hooks when the builder ends
    if (rt && rt->_buildDepth > 0) {
        c._hooksDeferred = true;
        rt->_builtComponents.emplace_back(&c);
        return;
    }
    if (ActiveInHierarchy() && !IsDestroying()) {
        // Set before the call so that a SetEnabled made inside Awake gets past its own check of
        // this flag.
        c._awoken = true;
        c.Awake();
        // Awake may have deactivated the object or asked for this component's destruction, so both
        // are checked again before enabling.
        if (ActiveInHierarchy() && !c._destroyRequested) Lifecycle::EnableComponent(c);
    }
}

}  // namespace Rv
