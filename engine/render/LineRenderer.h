#pragma once
// A polyline drawn as a strip facing the camera.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/render/Renderer.h"

namespace Rv {

class LineRenderer : public Renderer {
public:
    [[nodiscard]] int PositionCount() const noexcept { return static_cast<int>(_positions.size()); }
    /// Grows with points at the origin or drops points from the end; negative counts as 0.
    void SetPositionCount(int count);
    /// Out-of-range indices are logged and ignored.
    void SetPosition(int index, const glm::vec3& position);
    /// (0, 0, 0) for an out-of-range index.
    [[nodiscard]] glm::vec3 GetPosition(int index) const noexcept;
    /// Replaces every point; the count follows the input.
    void SetPositions(std::span<const glm::vec3> positions);
    [[nodiscard]] const std::vector<glm::vec3>& Positions() const noexcept { return _positions; }
    /// Points in world space, whichever space they are stored in.
    [[nodiscard]] std::vector<glm::vec3> WorldPositions() const;
    /// The same into `out` (cleared first), for a caller that keeps its buffer.
    void WorldPositions(std::vector<glm::vec3>& out) const;
    /// Width at 0..1 along the line: start to end widths, or the width curve when it has keys.
    [[nodiscard]] float WidthAt(float t) const noexcept;

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    AnimationCurve widthCurve;
    Color startColor = ColorWhite;
    Color endColor = ColorWhite;
    bool loop = false;
    bool useWorldSpace = true;

protected:
    void OnEnable() override;   // joins the render list
    void OnDisable() override;  // leaves it

private:
    std::vector<glm::vec3> _positions;
};

}  // namespace Rv
