/*
 * Stores a height field for collision and answers height queries on it. SetData checks and keeps
 * the samples, DescribeShape passes them on by pointer, and SampleHeight reads them through
 * SampleTerrain with the object's position as the corner.
 */
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace Rv {

float SampleTerrain(const TerrainData& t, const glm::vec3& corner, const glm::vec3& p) {
    if (t.resolutionX < 2 || t.resolutionZ < 2 || !(t.size.x > 0.0f) || !(t.size.z > 0.0f)) return corner.y;
    const float cellX = t.size.x / static_cast<float>(t.resolutionX - 1);
    const float cellZ = t.size.z / static_cast<float>(t.resolutionZ - 1);
    const float gx = std::clamp((p.x - corner.x) / cellX, 0.0f, static_cast<float>(t.resolutionX - 1));
    const float gz = std::clamp((p.z - corner.z) / cellZ, 0.0f, static_cast<float>(t.resolutionZ - 1));
    // On the far edge this picks the last cell rather than one past it: with 5 samples, gx = 4
    // gives x = 3 and u = 1.
    const int x = std::min(static_cast<int>(gx), t.resolutionX - 2);
    const int z = std::min(static_cast<int>(gz), t.resolutionZ - 2);
    const float u = gx - static_cast<float>(x), v = gz - static_cast<float>(z);
    auto h = [&](int ix, int iz) { return t.heights[static_cast<size_t>(iz * t.resolutionX + ix)] * t.size.y; };
    // Each cell is split along the diagonal from (x + 1, z) to (x, z + 1), as the collision
    // surface is, so the sample lies on the surface that bodies touch.
    float height;
    // With corner heights 0 at (x, z) and (x + 1, z + 1) and 1 at the other two, u = v = 0.75
    // gives 0.5, where bilinear blending would give 0.375.
    if (u + v <= 1.0f)
        height = h(x, z) + u * (h(x + 1, z) - h(x, z)) + v * (h(x, z + 1) - h(x, z));
    else
        height = h(x + 1, z + 1) + (1.0f - u) * (h(x, z + 1) - h(x + 1, z + 1)) + (1.0f - v) * (h(x + 1, z) - h(x + 1, z + 1));
    return corner.y + height;
}

void TerrainCollider::SetData(TerrainData data) {
    const bool sizeOk = data.resolutionX >= 2 && data.resolutionZ >= 2 &&
                        data.heights.size() == static_cast<size_t>(data.resolutionX) * static_cast<size_t>(data.resolutionZ);
    const bool valuesOk = std::all_of(data.heights.begin(), data.heights.end(), [](float h) { return std::isfinite(h); }) &&
                          std::isfinite(data.size.x) && std::isfinite(data.size.y) && std::isfinite(data.size.z) &&
                          data.size.x > 0.0f && data.size.z > 0.0f;
    if (!sizeOk || !valuesOk) {
        Debug::LogError(Str("TerrainCollider: bad height field on '", GetGameObject().Name(), "'"));
        data = TerrainData{};
    }
    _data = std::move(data);
    // Counts up for rejected data as well, because the field has then changed to an empty one.
    ++_version;
}

float TerrainCollider::SampleHeight(const glm::vec3& worldPosition) const {
    return SampleTerrain(_data, GetTransform().Position(), worldPosition);
}

void TerrainCollider::DescribeShape(ShapeDesc& out) const {
    out.kind = ShapeKind::Terrain;
    // The address stays the same across SetData calls, so the version is what tells a new field
    // from the old.
    out.terrain = &_data;
    out.version = _version;
}

}  // namespace Rv
