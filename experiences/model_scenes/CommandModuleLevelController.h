#pragma once
// The command module: the viewer goes inside the capsule at life size and comes out again.
#include "ar/ARLevelController.h"
#include "engine/core/Object.h"

class CommandModuleLevelController : public Tenvar::ARLevelController {
public:
    Rv::Ref<Rv::GameObject> _insideCameraPosition;  ///< scene data: where the viewer's camera goes
    Rv::Ref<Rv::GameObject> _cabinLamps;            ///< scene data: the cabin's lights, on while inside

    /// Life size, with the camera moved onto the inside position; the rig's rotation is kept.
    /// The cabin's lamps go on.
    void TeleportInside();
    /// Back to the rig's pose of the moment of placement, the cabin's lamps off.
    void TeleportOutside();
};
