/*
 * Places points at equal angles on a circle of the inner or outer radius and hands them to a line
 * renderer, found or added on demand.
 */
#include "experiences/orbit/VictoryAreaLineGenerator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/LineRenderer.h"

namespace Tenvar {

int ClampAngleResolution(int angleRes) {
    if (angleRes >= 1 && angleRes <= 360) return angleRes;
    // 0 and -5 become 1, 400 becomes 360.
    const int clamped = Rv::Clamp(angleRes, 1, 360);
    Rv::Debug::LogWarning(Rv::Str("Ring angle resolution ", angleRes, " is out of 1..360; using ", clamped));
    return clamped;
}

void VictoryAreaLineGenerator::BuildArea(float innerRadius, float outerRadius) {
    const float r = _isOuterRing ? outerRadius : innerRadius;
    Rv::LineRenderer* line = _lineRenderer.Get();
    // The stored line comes first, then one on this object, then a new one; the result is kept for
    // the next build.
    if (!line) line = GetGameObject().GetComponent<Rv::LineRenderer>();
    if (!line) line = GetGameObject().AddComponent<Rv::LineRenderer>();
    _lineRenderer = Rv::Ref<Rv::LineRenderer>(line);
    line->useWorldSpace = false;  // the points are in the object's space

    const int step = ClampAngleResolution(_angleRes);
    // The extra point closes the circle: a step of 90 gives five points, the fifth at 360° over
    // the first.
    const int n = 360 / step + 1;
    _points.assign(static_cast<size_t>(n), Rv::Vector3Zero);
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i * step) * Rv::Deg2Rad;
        _points[static_cast<size_t>(i)] = {r * std::cos(a), 0.0f, r * std::sin(a)};
    }
    line->SetPositions(_points);
}

}  // namespace Tenvar
