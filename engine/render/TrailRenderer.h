#pragma once
// A ribbon behind a moving object: records the object's world position as it moves and forgets
// points older than `time` seconds (scaled time). Recording happens once a frame, after animation.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace Rv {

class TrailRenderer : public Renderer {
public:
    struct Point {
        glm::vec3 position{0.0f};
        double time = 0.0;  ///< scaled time when recorded
    };

    /// Forgets every recorded point.
    void Clear() noexcept { _points.clear(); }
    void AddPosition(const glm::vec3& position);
    [[nodiscard]] int PositionCount() const noexcept { return static_cast<int>(_points.size()); }
    /// (0, 0, 0) for an out-of-range index.
    [[nodiscard]] glm::vec3 GetPosition(int index) const noexcept;
    [[nodiscard]] const std::vector<Point>& Points() const noexcept { return _points; }

    float time = 5.0f;  ///< seconds a point stays
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    Color startColor = ColorWhite;
    Color endColor = ColorWhite;
    float minVertexDistance = 0.1f;
    bool emitting = true;

    /// Called by the engine once a frame.
    void Record(double now);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Point> _points;  // oldest first
};

}  // namespace Rv
