#pragma once
// The target ring's sphere trigger: tells the area when the craft comes in or goes out.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Rv {
class SphereCollider;
}

namespace Tenvar {

class ISatellite;

class VictoryAreaEdge final : public Rv::Component {
public:
    Rv::Event<Rv::Ref<ISatellite>> onSpaceShipEnter;
    Rv::Event<Rv::Ref<ISatellite>> onSpaceShipExit;

    void SetRadius(float value);
    [[nodiscard]] Rv::SphereCollider* Collider() const noexcept { return _collider.Get(); }

protected:
    void Awake() override;
    void OnTriggerEnter(Rv::Collider& other) override;
    void OnTriggerExit(Rv::Collider& other) override;

private:
    Rv::Ref<Rv::SphereCollider> _collider;
};

}  // namespace Tenvar
