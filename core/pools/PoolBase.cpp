/*
 * Keeps idle components in layers keyed by their exact runtime type, and builds new ones from
 * templates. `Initialize` builds the configured instances and calls `Cache()` on each, which is
 * how they reach `Add`. A spawn asks `TakeIdle` first and falls back to `Build`. Layers hold
 * `Ref`s that turn empty when their object is gone, so counting and taking skip those entries.
 */
#include "core/pools/PoolBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Tenvar::PoolSystem {

void PoolCore::Initialize() {
    // The pool stays uninitialized here, so the next `Add` or `TakeIdle` tries again; the flag
    // keeps the error to one line.
    if (!templates) {
        if (!_reportedMissingTemplates)
            Rv::Debug::LogError(Rv::Str("Pool templates not found on ", GetGameObject().Name()));
        _reportedMissingTemplates = true;
        return;
    }
    // Set before the loop because `Cache()` leads back into `Add`, which would otherwise start
    // `Initialize` again from inside itself.
    _initialized = true;
    for (const TemplateConfig& config : templates->references) {
        if (!config.reference || config.count <= 0) continue;
        for (int i = 0; i < config.count; ++i)
            if (IRenewableObject* instance = Build(*config.reference, &GetTransform())) instance->Cache();
    }
}

void PoolCore::Add(IRenewableObject& obj) {
    if (!_initialized) Initialize();
    // The interface is not an engine object itself, so a cross-cast finds the object whose
    // lifetime the `Ref` follows.
    auto* object = dynamic_cast<Rv::Object*>(&obj);
    if (!object) {
        Rv::Debug::LogError(
            Rv::Str("Pool ", GetGameObject().Name(), " can only keep components: ", TypeName(typeid(obj))));
        return;
    }
    std::vector<Rv::Ref<IRenewableObject>>& layer = _layers[std::type_index(typeid(obj))];
    // Kept once, so one instance is never handed out to two users.
    if (std::any_of(layer.begin(), layer.end(),
                    [&](const Rv::Ref<IRenewableObject>& r) { return r.Get() == &obj; }))
        return;
    layer.emplace_back(&obj, *object);
}

size_t PoolCore::IdleCount(std::type_index type) const {
    const auto it = _layers.find(type);
    if (it == _layers.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                             [](const Rv::Ref<IRenewableObject>& r) { return bool(r); }));
}

IRenewableObject* PoolCore::TakeIdle(std::type_index type,
                                     const std::function<bool(IRenewableObject&)>& accept) {
    if (!_initialized) Initialize();
    const auto it = _layers.find(type);
    if (it == _layers.end()) return nullptr;
    std::vector<Rv::Ref<IRenewableObject>>& layer = it->second;
    // Instances cached under a scene that has gone are lost with it.
    std::erase_if(layer, [](const Rv::Ref<IRenewableObject>& r) { return !r; });
    // The erase above left only live refs, so each candidate can be dereferenced. The scan runs
    // from the front, which prefers the instance cached longest ago.
    for (auto entry = layer.begin(); entry != layer.end(); ++entry) {
        IRenewableObject* candidate = entry->Get();
        if (!accept(*candidate)) continue;
        layer.erase(entry);
        return candidate;
    }
    return nullptr;
}

IRenewableObject* PoolCore::Build(const PoolTemplate& tmpl, Rv::Transform* parent) {
    Rv::GameObject& root = Rv::Instantiate(tmpl.prefab, parent);
    // Types must match exactly; a component derived from the template's type is passed over. When
    // none matches, the new root is destroyed so no stray object remains.
    for (const auto& component : root.Components())
        if (std::type_index(typeid(*component)) == tmpl.type)
            if (auto* renewable = dynamic_cast<IRenewableObject*>(component.get())) return renewable;
    Rv::Debug::LogError(Rv::Str("Pool template ", tmpl.Name(), " has no ", tmpl.typeName, " on its root"));
    Rv::Destroy(root);
    return nullptr;
}

void PoolCore::Place(Rv::Component& instance, const std::optional<Rv::Vector3>& position,
                     const std::optional<Rv::Quaternion>& rotation, Rv::Transform* parent) {
    Rv::Transform& t = instance.GetTransform();
    // The parent comes first so that the position and rotation set afterwards are final world
    // values. Omitted values leave the transform as it was cached.
    if (parent) t.SetParent(parent, true);
    if (position) t.SetPosition(*position);
    if (rotation) t.SetRotation(*rotation);
}

}  // namespace Tenvar::PoolSystem
