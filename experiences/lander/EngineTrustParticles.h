#pragma once
// One thruster's exhaust: plays while its control pushes its way and there is fuel to burn.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Rv {
class ParticleSystem;
}

namespace Tenvar {

class LanderController;

class EngineTrustParticles final : public Rv::Component {
public:
    enum class LanderTrustType { Engine = 0, Left = 1, Right = 2 };

    LanderTrustType _type = LanderTrustType::Engine;
    Rv::Ref<Rv::ParticleSystem> _particleSystem;
    Rv::Ref<LanderController> _landerController;

    void OnTrustChanged(float trust);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Rv::ScopedConnection _trustConnection;
};

[[nodiscard]] std::string_view EnumName(EngineTrustParticles::LanderTrustType type) noexcept;

}  // namespace Tenvar
