#pragma once
// Carried by explosion effect templates: the effect removes itself 2 s after its first frame.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Rv {
class GameObject;
struct Prefab;
}  // namespace Rv

namespace Tenvar {

class ExplosionBehaviour final : public Rv::Component {
public:
    static constexpr float Lifetime = 2.0f;

    /// Builds `effect` at `point` (no rotation) at the scene root and plays its particles.
    static Rv::GameObject* Spawn(const Rv::Prefab& effect, const Rv::Vector3& point);

protected:
    void Start() override;
};

}  // namespace Tenvar
