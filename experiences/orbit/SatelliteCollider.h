#pragma once
// The craft's contact shape, on a child of the craft: the whole stack's collider until
// separation, the craft's smaller one after it. Trigger areas learn from it which craft entered.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rv {
class Collider;
}

namespace Tenvar {

class ISatellite;
class SatelliteView;

class SatelliteCollider final : public Rv::Component {
public:
    // Scene data.
    Rv::Ref<SatelliteView> _satelliteView;
    Rv::Ref<Rv::Collider> _fullCollider;
    Rv::Ref<Rv::Collider> _landerCollider;

    [[nodiscard]] Rv::Ref<ISatellite> Satellite() const;
    /// `true`: the lander collider alone; `false`: the full collider alone.
    void SwitchColldier(bool lander);
};

}  // namespace Tenvar
