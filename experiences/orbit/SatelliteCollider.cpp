#include "experiences/orbit/SatelliteCollider.h"

#include "engine/physics/Collider.h"
#include "experiences/orbit/SatelliteView.h"

namespace Tenvar {

Rv::Ref<ISatellite> SatelliteCollider::Satellite() const {
    SatelliteView* view = _satelliteView.Get();
    if (!view) return {};
    return Rv::Ref<ISatellite>(view, *view);
}

void SatelliteCollider::SwitchColldier(bool lander) {
    // The one switched on first, so the craft is never without a shape in between.
    if (lander) {
        if (_landerCollider) _landerCollider->SetEnabled(true);
        if (_fullCollider) _fullCollider->SetEnabled(false);
    } else {
        if (_fullCollider) _fullCollider->SetEnabled(true);
        if (_landerCollider) _landerCollider->SetEnabled(false);
    }
}

}  // namespace Tenvar
