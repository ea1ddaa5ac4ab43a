/*
 * Keeps a trail's list of points up to date. Enabling the component adds it to the render system's
 * trails and disabling removes it; Record drops expired points before it considers adding the
 * current position.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace Rv {

void TrailRenderer::OnEnable() {
    RenderSystem& system = RenderSystem::Instance();
    system.trails.Add(*this);
    EnsureFrameSystem(system);
}

void TrailRenderer::OnDisable() { RenderSystem::Instance().trails.Remove(*this); }

void TrailRenderer::AddPosition(const glm::vec3& position) { _points.push_back({position, Time::time()}); }

glm::vec3 TrailRenderer::GetPosition(int index) const noexcept {
    if (index < 0 || index >= PositionCount()) return glm::vec3(0.0f);
    return _points[static_cast<size_t>(index)].position;
}

void TrailRenderer::Record(double now) {
    const double keep = std::max(time, 0.0f);
    // With a `time` of 5, a point from 2.0 is still kept at 7.0.
    std::erase_if(_points, [&](const Point& p) { return now - p.time > keep + 1e-9; });
    if (!emitting) return;
    const glm::vec3 here = GetTransform().Position();
    // Measured from the last stored point, so slow movement adds up over frames until it reaches
    // the threshold.
    if (_points.empty() || glm::distance(_points.back().position, here) >= minVertexDistance)
        _points.push_back({here, now});
}

}  // namespace Rv
