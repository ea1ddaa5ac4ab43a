#pragma once
// A height field whose corner is at its object's position, spanning +x and +z (the object's
// rotation is not applied).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace Rv {

struct TerrainData {
    int resolutionX = 0;  ///< samples along x (at least 2)
    int resolutionZ = 0;  ///< samples along z (at least 2)
    /// resolutionX * resolutionZ values in 0..1, row by row along x: heights[z * resolutionX + x].
    std::vector<float> heights;
    /// Extent along x and z; y scales the heights.
    glm::vec3 size{1.0f};
};

class TerrainCollider final : public Collider {
public:
    /// Bad data (too few samples, a count that does not match) logs an error and clears the field.
    void SetData(TerrainData data);
    [[nodiscard]] const TerrainData& Data() const noexcept { return _data; }
    /// World height of the surface below (or above) `worldPosition`, clamped to the field's edges;
    /// the object's height when there is no data.
    [[nodiscard]] float SampleHeight(const glm::vec3& worldPosition) const;

private:
    void DescribeShape(ShapeDesc& out) const override;

    TerrainData _data;
    uint32_t _version = 0;
};

}  // namespace Rv
