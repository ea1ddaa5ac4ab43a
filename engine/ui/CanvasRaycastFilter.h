#pragma once
#include <glm/glm.hpp>

namespace Rv {

/// A component that can refuse a pointer hit on the graphics at or below its object (masks).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    [[nodiscard]] virtual bool IsRaycastLocationValid(glm::vec2 screenPoint) const = 0;
};

}  // namespace Rv
