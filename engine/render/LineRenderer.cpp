/*
 * Stores a line's points and gives them out in world space, with a width along the line. Points
 * are kept as given and useWorldSpace is read on each request, so flipping it reinterprets the
 * stored points instead of converting them. The renderer is on the render system's list while
 * enabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/math/Math.h"
#include "engine/render/RenderSystem.h"

namespace Rv {

void LineRenderer::OnEnable() { RenderSystem::Instance().lineRenderers.Add(*this); }

void LineRenderer::OnDisable() { RenderSystem::Instance().lineRenderers.Remove(*this); }

void LineRenderer::SetPositionCount(int count) { _positions.resize(count > 0 ? static_cast<size_t>(count) : 0, glm::vec3(0.0f)); }

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= PositionCount()) {
        Debug::LogError(Str("LineRenderer on '", GetGameObject().Name(), "': index ", index, " out of range of ",
                            PositionCount(), " positions"));
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const noexcept {
    if (index < 0 || index >= PositionCount()) return glm::vec3(0.0f);
    return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) { _positions.assign(positions.begin(), positions.end()); }

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    std::vector<glm::vec3> out;
    WorldPositions(out);
    return out;
}

void LineRenderer::WorldPositions(std::vector<glm::vec3>& out) const {
    // Clearing keeps the buffer's capacity, so a reused one allocates only when the line outgrows
    // it.
    out.clear();
    if (useWorldSpace) {
        out.assign(_positions.begin(), _positions.end());
        return;
    }
    for (const auto& p : _positions) out.push_back(GetTransform().TransformPoint(p));
}

float LineRenderer::WidthAt(float t) const noexcept {
    t = Clamp01(t);
    // A curve with keys replaces both end widths, but the multiplier still applies: widths 1 and
    // 0.5 at t = 0.5 with multiplier 2 give 1.5.
    const float w = widthCurve.Length() > 0 ? widthCurve.Evaluate(t) : LerpUnclamped(startWidth, endWidth, t);
    return w * widthMultiplier;
}

}  // namespace Rv
