#pragma once
// Object pools: idle instances of templates, grouped by their exact component type, handed out
// again instead of building new objects. `PoolBase<T>` adds the registered instance per pool type
// and the typed spawn operations to the untyped storage of `PoolCore`.
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/pools/IRenewableObject.h"
#include "core/pools/PoolTemplates.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace Tenvar::PoolSystem {

class PoolCore : public Rv::Component {
public:
    std::shared_ptr<PoolTemplates> templates;  ///< scene data

    [[nodiscard]] PoolTemplates* Templates() const noexcept { return templates.get(); }
    /// Keeps `obj` as idle in the layer of its exact type. Handing the same instance in twice keeps it once.
    void Add(IRenewableObject& obj);
    /// Idle instances of exactly this type that are still alive.
    [[nodiscard]] size_t IdleCount(std::type_index type) const;
    [[nodiscard]] bool Initialized() const noexcept { return _initialized; }

protected:
    /// Creates the layers and the pre-built instances; without templates logs and stays uninitialized.
    void Initialize();
    /// Removes and returns the first live idle instance of `type` that `accept` takes, or nullptr.
    IRenewableObject* TakeIdle(std::type_index type, const std::function<bool(IRenewableObject&)>& accept);
    /// Builds a fresh instance of `tmpl` and returns its component of the template's type, or nullptr.
    IRenewableObject* Build(const PoolTemplate& tmpl, Rv::Transform* parent);
    /// Places a taken instance as the spawn asked.
    static void Place(Rv::Component& instance, const std::optional<Rv::Vector3>& position,
                      const std::optional<Rv::Quaternion>& rotation, Rv::Transform* parent);

private:
    std::unordered_map<std::type_index, std::vector<Rv::Ref<IRenewableObject>>> _layers;
    bool _initialized = false;
    bool _reportedMissingTemplates = false;
};

template <class T>
class PoolBase : public PoolCore {
public:
    /// The registered pool of this type, or nullptr.
    [[nodiscard]] static T* Instance() noexcept { return s_instance.Get(); }

    // Spawning. `position` and `rotation` are world values (a new instance without them goes to
    // the origin); `parent` is used during the call only; `statement` says which idle instance may
    // be taken; `allowInstantiate` builds a new instance when none is idle. A taken instance is
    // returned as it was cached (inactive): the caller activates it when it shows it.

    /// An instance of the first template of type U for which `statement` holds (tested on the
    /// template's scene data, so templates given as bare prefabs only serve spawns without one).
    template <class U>
    U* Spawn(std::optional<Rv::Vector3> position = {}, std::optional<Rv::Quaternion> rotation = {},
             Rv::Transform* parent = nullptr, const Statement<U>& statement = {},
             bool allowInstantiate = true) {
        PoolTemplates* list = Templates();
        const PoolTemplate* tmpl = list ? list->template GetTemplate<U>(statement) : nullptr;
        if (!tmpl) return nullptr;
        return Spawn<U>(*tmpl, position, rotation, parent, statement, allowInstantiate);
    }

    /// An instance of `tmpl`.
    template <class U>
    U* Spawn(const PoolTemplate& tmpl, std::optional<Rv::Vector3> position = {},
             std::optional<Rv::Quaternion> rotation = {}, Rv::Transform* parent = nullptr,
             const Statement<U>& statement = {}, bool allowInstantiate = true) {
        if (U* idle = Get<U>(tmpl, statement)) {
            Place(*idle, position, rotation, parent);
            return idle;
        }
        if (!allowInstantiate) return nullptr;
        Rv::Debug::LogWarning("Pool Instantiate!!! " + tmpl.Name());
        auto* built = dynamic_cast<U*>(Build(tmpl, parent));
        if (!built) return nullptr;
        built->GetTransform().SetPosition(position.value_or(Rv::Vector3(0.0f)));
        built->GetTransform().SetRotation(rotation.value_or(Rv::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)));
        return built;
    }

protected:
    template <class U>
    U* Get(const PoolTemplate& tmpl, const Statement<U>& statement) {
        IRenewableObject* taken = TakeIdle(tmpl.type, [&statement](IRenewableObject& candidate) {
            const U* u = dynamic_cast<const U*>(&candidate);
            return u && (!statement || statement(*u));
        });
        return dynamic_cast<U*>(taken);
    }

    void Awake() override {
        if (T* registered = s_instance.Get(); registered && registered != static_cast<T*>(this)) {
            Rv::Destroy(*this);
            return;
        }
        s_instance = Rv::Ref<T>(static_cast<T*>(this));
        if (!Initialized()) Initialize();
    }
    void OnDestroy() override {
        if (s_instance.Get() == static_cast<T*>(this)) s_instance.Reset();
    }

private:
    inline static Rv::Ref<T> s_instance;
};

}  // namespace Tenvar::PoolSystem
