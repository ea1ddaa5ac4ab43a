#pragma once
// Raycasts from a screen point against what the device has found: the planes of the ARPlaneManager
// and the clouds of the ARPointCloudManager on the same object (the rig). Disabled, it hits
// nothing.
#include <vector>

#include "engine/ar/ARTypes.h"
#include "engine/core/Component.h"
#include "engine/math/Ray.h"

namespace Rv {

class ARRaycastManager final : public Component {
public:
    /// A feature point counts as hit when it lies within this distance of the ray per metre along
    /// it (plus a centimetre), so far points need less precision in pixels.
    float featurePointTolerance = 0.01f;

    /// Fills `hits` (cleared first) nearest first from the rig camera's ray through `screenPoint`
    /// (pixels); true when anything was hit. Planes are hit from their front side only.
    bool Raycast(const Vector2& screenPoint, std::vector<ARRaycastHit>& hits,
                 TrackableType trackableTypes = TrackableType::All) const;
    /// The same along a world-space ray.
    bool Raycast(const Ray& ray, std::vector<ARRaycastHit>& hits,
                 TrackableType trackableTypes = TrackableType::All) const;
};

}  // namespace Rv
