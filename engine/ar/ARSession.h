#pragma once
// The AR session switch. While one is enabled the device tracks (when the simulation says so) and
// the scan runs; with none, rigs keep their last pose and nothing is found.
#include "engine/ar/ARTypes.h"
#include "engine/core/Component.h"

namespace Rv {

class ARSession final : public Component {
public:
    /// None without an enabled session, Initializing while it has no pose, else Tracking.
    [[nodiscard]] static ARSessionState State();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Rv
