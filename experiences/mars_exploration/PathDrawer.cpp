/*
 * Turns scene corners into a line on the ground: Draw collects their positions, samples one Bézier
 * curve over them all, replaces each sample's height with the ground's and hands the points to the
 * line renderer. GetPositions reads them back from there. Corners moved later change nothing until
 * Draw runs again.
 */
#include "experiences/mars_exploration/PathDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/LineRenderer.h"

namespace Tenvar {

std::vector<glm::vec3> PathDrawer::BezierPoints(const std::vector<glm::vec3>& points, int count) {
    std::vector<glm::vec3> out;
    if (points.empty() || count <= 0) return out;
    out.reserve(static_cast<size_t>(count));
    std::vector<glm::vec3> q(points.size());
    for (int i = 0; i < count; ++i) {
        // Runs from 0 to 1 inclusive: a count of 5 gives 0, 0.25, 0.5, 0.75 and 1. A count of 1
        // gives the start and avoids dividing by zero.
        const float s = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        std::copy(points.begin(), points.end(), q.begin());
        // De Casteljau's scheme: each pass blends neighbours and leaves one point fewer, until
        // q[0] lies on the curve.
        for (size_t j = points.size() - 1; j >= 1; --j)
            for (size_t k = 0; k < j; ++k) q[k] = (1.0f - s) * q[k] + s * q[k + 1];
        out.push_back(q[0]);
    }
    return out;
}

float PathDrawer::GroundHeight(const glm::vec3& p) const {
    if (const Rv::TerrainCollider* terrain = _terrain.Get(); terrain && !terrain->Data().heights.empty())
        return terrain->SampleHeight(p);
    Rv::RaycastHit hit;
    // Starting 10 above `p` with a reach of 30, the ray finds ground down to 20 below it.
    if (Rv::Physics::Raycast(p + glm::vec3(0.0f, 10.0f, 0.0f), {0.0f, -1.0f, 0.0f}, hit, 30.0f, 1 << kGroundLayer))
        return hit.point.y;
    return 0.0f;
}

void PathDrawer::Draw() {
    _positions.clear();
    for (const auto& corner : _corners)
        if (const Rv::Transform* c = corner.Get()) _positions.push_back(c->Position());
    // Four corners at a smoothness of 2.6 give 3 points each, 12 in all.
    const int k = static_cast<int>(std::lround(std::max(_smoothness, 1.0f)));
    std::vector<glm::vec3> points = BezierPoints(_positions, static_cast<int>(_positions.size()) * k);
    for (glm::vec3& p : points) p.y = GroundHeight(p) + kLift;
    if (Rv::LineRenderer* line = _lineRenderer.Get()) line->SetPositions(points);
}

std::vector<glm::vec3> PathDrawer::GetPositions() const {
    const Rv::LineRenderer* line = _lineRenderer.Get();
    std::vector<glm::vec3> out;
    if (!line) return out;
    out.reserve(static_cast<size_t>(line->PositionCount()));
    for (int i = 0; i < line->PositionCount(); ++i) out.push_back(line->GetPosition(i));
    return out;
}

void PathDrawer::SetColor(const Rv::Color& color) {
    if (Rv::LineRenderer* line = _lineRenderer.Get()) {
        line->startColor = color;
        line->endColor = color;
    }
}

}  // namespace Tenvar
