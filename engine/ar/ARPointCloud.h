#pragma once
// Feature points the device has found, held in session space under the rig's trackables.
#include <vector>

#include "engine/ar/ARTypes.h"
#include "engine/core/Component.h"

namespace Rv {

class ARPointCloud final : public Component {
public:
    TrackableId trackableId = 0;
    /// Points in the space of this object's parent (session space).
    std::vector<Vector3> positions;

    /// The points in world space.
    [[nodiscard]] std::vector<Vector3> WorldPositions() const;
    /// The same into `out` (cleared first), for a caller that keeps its buffer.
    void WorldPositions(std::vector<Vector3>& out) const;

protected:
    // Joins the render list while enabled (the window draws feature points).
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Rv
