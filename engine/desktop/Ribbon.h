#pragma once
// Lines and trails with a width: a strip of quads through the points that turns to face the
// eye, as wide at each point as the renderer asks.
#include <vector>

#include "engine/desktop/GlRenderer.h"

namespace Rv {

struct RibbonPoint {
    glm::vec3 position{0.0f};
    float width = 0.0f;
    glm::vec4 color{1.0f};
};

/// Builds ribbons into buffers it keeps, so a renderer that keeps one builds them without
/// allocating once the buffers have grown.
class RibbonBuilder {
public:
    /// Two vertices per point (and the first two again when `loop`), for GL_TRIANGLE_STRIP; empty
    /// when fewer than two points. A point whose neighbours coincide with it, or whose line runs
    /// straight at the eye, borrows its neighbour's sideways direction. Valid until the next Build.
    [[nodiscard]] const std::vector<GlRenderer::Vertex>& Build(const std::vector<RibbonPoint>& points,
                                                               const glm::vec3& eye, bool loop);

private:
    std::vector<GlRenderer::Vertex> _out;
    std::vector<glm::vec3> _sides;
};

}  // namespace Rv
