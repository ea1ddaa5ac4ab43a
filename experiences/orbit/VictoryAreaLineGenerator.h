#pragma once
// One edge of the target ring drawn as a circle of points in the object's plane.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Rv {
class LineRenderer;
}

namespace Tenvar {

/// Degrees between points are kept within 1..360, so a zero or negative step cannot divide by
/// zero or loop without end.
[[nodiscard]] int ClampAngleResolution(int angleRes);

class VictoryAreaLineGenerator final : public Rv::Component {
public:
    // Scene data.
    /// Degrees between points.
    int _angleRes = 90;
    /// Draws the outer radius when true, the inner one otherwise.
    bool _isOuterRing = true;

    void BuildArea(float innerRadius, float outerRadius);

    [[nodiscard]] const std::vector<Rv::Vector3>& Points() const noexcept { return _points; }

private:
    Rv::Ref<Rv::LineRenderer> _lineRenderer;
    std::vector<Rv::Vector3> _points;
};

}  // namespace Tenvar
