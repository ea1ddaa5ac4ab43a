#pragma once
// A detected plane. Its object sits under the rig's trackables at the plane's centre, with +y along
// the normal; the boundary is a polygon in the plane's own x / z coordinates around the centre.
#include <string>
#include <vector>

#include "engine/ar/ARTypes.h"
#include "engine/core/Component.h"

namespace Rv {

class ARPlane final : public Component {
public:
    TrackableId trackableId = 0;
    PlaneAlignment alignment = PlaneAlignment::HorizontalUp;
    std::vector<Vector2> boundary;  ///< plane space, metres, in order round the edge
    std::string surfaceName;        ///< the room surface it stands for (headless)

    [[nodiscard]] Vector3 Center() const noexcept;
    [[nodiscard]] Vector3 Normal() const noexcept;
    /// Width and depth of the rectangle round the boundary.
    [[nodiscard]] Vector2 Size() const noexcept;
    /// Whether a point in plane space lies inside the boundary polygon (edges count as inside).
    [[nodiscard]] bool PolygonContains(const Vector2& planePoint) const noexcept;
    [[nodiscard]] bool BoundsContain(const Vector2& planePoint) const noexcept;

protected:
    // Joins the render list while enabled (the window draws found planes).
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Rv
