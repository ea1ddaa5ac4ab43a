#pragma once
// Turns what the device finds into plane objects under the rig's trackables. Disabled, it finds
// nothing new; planes already found stay and still answer raycasts.
#include <vector>

#include "engine/ar/ARPlane.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Rv {

class ARWorld;

class ARPlaneManager final : public Component {
public:
    /// Raised after new planes were added.
    Event<> planesChanged;

    /// The live planes, in the order found.
    [[nodiscard]] std::vector<ARPlane*> Planes() const;
    /// Adds the room's surfaces whose scan time has come. Called by the AR world each frame.
    void Detect(ARWorld& world);

protected:
    void OnEnable() override;

private:
    std::vector<Ref<ARPlane>> _planes;
    std::vector<bool> _found;  // per room surface
};

}  // namespace Rv
