/*
 * Turns a line of points into a strip that faces the eye. Build first gives the points a unit
 * sideways vector from the cross product of line direction and view direction, then fills the gaps
 * from neighbours, and last emits two vertices per point. A zero vector marks a point without a
 * direction throughout, and the result lives in a member buffer that the next call clears.
 */
#include "engine/desktop/Ribbon.h"

#include <cmath>

namespace Rv {
namespace {

constexpr float kTiny = 1e-10f;

}  // namespace

const std::vector<GlRenderer::Vertex>& RibbonBuilder::Build(const std::vector<RibbonPoint>& points,
                                                            const glm::vec3& eye, bool loop) {
    std::vector<GlRenderer::Vertex>& out = _out;
    std::vector<glm::vec3>& sides = _sides;
    out.clear();
    const size_t n = points.size();
    if (n < 2) return out;
    sides.assign(n, glm::vec3(0.0f));
    for (size_t i = 0; i < n; ++i) {
        // The ends of an open line stand in for their own missing neighbour; a loop wraps round,
        // so with four points the first uses points 3 and 1.
        const size_t prev = i > 0 ? i - 1 : (loop ? n - 1 : 0);
        const size_t next = i + 1 < n ? i + 1 : (loop ? 0 : n - 1);
        const glm::vec3 along = points[next].position - points[prev].position;
        const glm::vec3 side = glm::cross(along, eye - points[i].position);
        const float len2 = glm::dot(side, side);
        if (len2 > kTiny) sides[i] = side / std::sqrt(len2);
    }
    // Points without a direction of their own take the nearest earlier one, then the nearest later.
    for (size_t i = 1; i < n; ++i)
        if (sides[i] == glm::vec3(0.0f)) sides[i] = sides[i - 1];
    // The forward sweep can leave zeros just at the start, so this one walks back from n - 2 to 0.
    for (size_t i = n - 1; i-- > 0;)
        if (sides[i] == glm::vec3(0.0f)) sides[i] = sides[i + 1];
    if (sides[0] == glm::vec3(0.0f)) return out;  // every point on one spot or on the line of sight

    auto emit = [&](size_t i) {
        const RibbonPoint& p = points[i];
        const float half = std::isfinite(p.width) ? std::abs(p.width) * 0.5f : 0.0f;
        out.push_back(GlRenderer::Vertex{p.position - sides[i] * half, {}, {0.0f, 0.0f}, p.color});
        out.push_back(GlRenderer::Vertex{p.position + sides[i] * half, {}, {1.0f, 0.0f}, p.color});
    };
    for (size_t i = 0; i < n; ++i) emit(i);
    if (loop) emit(0);
    return out;
}

}  // namespace Rv
