#pragma once
// One edge line of a marked path: a smooth curve through its corners, lying on the ground.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Rv {
class LineRenderer;
class TerrainCollider;
class Transform;
}  // namespace Rv

namespace Tenvar {

class PathDrawer final : public Rv::Component {
public:
    static constexpr int kGroundLayer = 28;
    static constexpr float kLift = 0.1f;

    // Scene data.
    std::vector<Rv::Ref<Rv::Transform>> _corners;
    Rv::Ref<Rv::LineRenderer> _lineRenderer;
    float _smoothness = 1.0f;  ///< output points per corner
    /// The terrain the line lies on; without one a ray finds the ground (layer 28).
    Rv::Ref<Rv::TerrainCollider> _terrain;

    /// Lays the curve through the corners on the ground (a set-up step of the scene).
    void Draw();
    [[nodiscard]] std::vector<glm::vec3> GetPositions() const;
    void SetColor(const Rv::Color& color);

    /// `count` points of the Bézier curve whose control points are `points`, ends included.
    [[nodiscard]] static std::vector<glm::vec3> BezierPoints(const std::vector<glm::vec3>& points, int count);

private:
    [[nodiscard]] float GroundHeight(const glm::vec3& p) const;

    std::vector<glm::vec3> _positions;
};

}  // namespace Tenvar
