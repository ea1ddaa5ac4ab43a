#pragma once
// The simulated AR room as something to draw: a floor with a grid, walls round it and a table
// under each raised surface, in session space (metres, y up). The phone shows its camera's
// picture behind the scene; the desktop shows this room, so the table the scene stands on is seen.
#include <vector>

#include "engine/ar/ARSimulation.h"
#include "engine/desktop/GlRenderer.h"

namespace Rv {

struct RoomGeometry {
    std::vector<GlRenderer::Vertex> triangles;  ///< lit, with normals
    std::vector<GlRenderer::Vertex> lines;      ///< unlit pairs (the floor grid, table edges)
};

/// Surfaces lower than this count as the floor.
inline constexpr float kRoomFloorHeight = 0.05f;

[[nodiscard]] RoomGeometry BuildRoomGeometry(const ARRoom& room);

}  // namespace Rv
