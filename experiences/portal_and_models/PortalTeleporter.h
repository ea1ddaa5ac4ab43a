#pragma once
// A simpler teleporter: puts the AR camera at one of a few named points, raised by its own
// height above the rig, facing the point's forward direction.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Rv {
class ARRig;
}

class PortalTeleporter : public Rv::Component {
public:
    enum class Locations { Lander = 0, Flag = 1, LaserRanging = 2, SolarWind = 3, TVCamera = 4 };
    struct Location {
        Locations location = Locations::Lander;
        Rv::Ref<Rv::GameObject> transform;
    };

    // Scene data.
    std::vector<Location> _locations;
    Rv::Ref<Rv::ARRig> _arRig;

    void TeleportToLocation(Locations location);
    void TeleportToLocation(int location) { TeleportToLocation(static_cast<Locations>(location)); }
};
