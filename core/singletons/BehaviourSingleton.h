#pragma once
// One registered component per type. A second one destroys its whole object on creation.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Tenvar::Commons {

template <class T>
class BehaviourSingleton : public Rv::Component {
public:
    /// The registered component, or nullptr.
    [[nodiscard]] static T* Instance() noexcept { return s_instance.Get(); }

protected:
    void Awake() override {
        T* registered = s_instance.Get();
        if (registered && registered != static_cast<T*>(this)) {
            _rejectedDuplicate = true;
            Rv::Destroy(GetGameObject());
            return;
        }
        s_instance = Rv::Ref<T>(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (s_instance.Get() == static_cast<T*>(this)) s_instance.Reset();
    }
    /// True when this component found another already registered and is going away.
    [[nodiscard]] bool IsRejectedDuplicate() const noexcept { return _rejectedDuplicate; }

private:
    inline static Rv::Ref<T> s_instance;
    bool _rejectedDuplicate = false;
};

/// A singleton whose object survives every later scene load.
template <class T>
class PersistentBehaviourSingleton : public BehaviourSingleton<T> {
protected:
    void Awake() override {
        BehaviourSingleton<T>::Awake();
        if (!this->IsRejectedDuplicate()) Rv::DontDestroyOnLoad(this->GetTransform().Root().GetGameObject());
    }
};

}  // namespace Tenvar::Commons
