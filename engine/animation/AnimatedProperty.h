#pragma once
// Float fields of components that clips may animate, registered by "ComponentType.field". The
// transform, activation and material properties are built in (see AnimationClip::SetCurve).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace Rv {

class AnimatedProperty {
public:
    /// Sets the value on the object; false when the object has no such component.
    using Setter = std::function<bool(GameObject&, float)>;

    /// Registers (or replaces) the setter for `property` ("ComponentType.field").
    static void Register(std::string property, Setter setter);
    /// The field of the first component of type T on the animated object.
    template <class T>
    static void RegisterField(std::string typeName, std::string_view field, std::function<void(T&, float)> set) {
        Register(typeName.append(".").append(field), [set = std::move(set)](GameObject& go, float v) {
            T* c = go.GetComponent<T>();
            if (!c) return false;
            set(*c, v);
            return true;
        });
    }
    /// The registered setter, or null; not copied, as clips look it up every frame.
    [[nodiscard]] static const Setter* Find(std::string_view property);
};

}  // namespace Rv
