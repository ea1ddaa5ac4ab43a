/*
 * Builds a drawable room from the surfaces of an ARRoom. The lowest low surface fixes the floor's
 * height and centre, and the grid and walls are laid out from that one corner and side length.
 * Surfaces at or above kRoomFloorHeight then become tables whose legs reach down to the chosen
 * floor, so the floor has to be found first. Quad and Box append lit triangles, Line appends unlit
 * pairs.
 */
#include "engine/desktop/RoomGeometry.h"

#include <algorithm>

namespace Rv {
namespace {

using Vertex = GlRenderer::Vertex;

constexpr glm::vec4 kFloor(0.46f, 0.43f, 0.40f, 1.0f);
constexpr glm::vec4 kFloorGrid(0.56f, 0.53f, 0.50f, 1.0f);
constexpr glm::vec4 kWall(0.70f, 0.71f, 0.73f, 1.0f);
constexpr glm::vec4 kTableTop(0.58f, 0.41f, 0.27f, 1.0f);
constexpr glm::vec4 kTableLeg(0.36f, 0.25f, 0.17f, 1.0f);
constexpr glm::vec4 kTableEdge(0.30f, 0.21f, 0.14f, 1.0f);

constexpr float kRoomHalf = 4.0f;     // the room reaches this far round the floor's centre
constexpr float kWallHeight = 2.6f;
constexpr float kGridStep = 0.5f;
constexpr float kTopThickness = 0.04f;
constexpr float kLegWidth = 0.05f;

// A rectangle spanned by two edges from `corner`, facing `normal`.
void Quad(std::vector<Vertex>& out, glm::vec3 corner, glm::vec3 u, glm::vec3 v, glm::vec3 normal, glm::vec4 color) {
    // The normal is stored as given, not derived from u and v, so a caller that swaps the edges
    // changes the winding but not the lighting.
    const Vertex a{corner, normal, {0, 0}, color}, b{corner + u, normal, {1, 0}, color},
        c{corner + u + v, normal, {1, 1}, color}, d{corner + v, normal, {0, 1}, color};
    out.insert(out.end(), {a, b, c, a, c, d});
}

// An axis-aligned box from `lo` to `hi`, faces pointing out.
void Box(std::vector<Vertex>& out, glm::vec3 lo, glm::vec3 hi, glm::vec4 color) {
    const glm::vec3 s = hi - lo;
    Quad(out, {lo.x, hi.y, lo.z}, {s.x, 0, 0}, {0, 0, s.z}, {0, 1, 0}, color);
    Quad(out, lo, {s.x, 0, 0}, {0, 0, s.z}, {0, -1, 0}, color);
    Quad(out, lo, {s.x, 0, 0}, {0, s.y, 0}, {0, 0, -1}, color);
    Quad(out, {lo.x, lo.y, hi.z}, {s.x, 0, 0}, {0, s.y, 0}, {0, 0, 1}, color);
    Quad(out, lo, {0, 0, s.z}, {0, s.y, 0}, {-1, 0, 0}, color);
    Quad(out, {hi.x, lo.y, lo.z}, {0, 0, s.z}, {0, s.y, 0}, {1, 0, 0}, color);
}

void Line(std::vector<Vertex>& out, glm::vec3 a, glm::vec3 b, glm::vec4 color) {
    out.push_back(Vertex{a, {}, {}, color});
    out.push_back(Vertex{b, {}, {}, color});
}

}  // namespace

RoomGeometry BuildRoomGeometry(const ARRoom& room) {
    RoomGeometry g;
    // The floor: the lowest floor-like surface, or the session's origin level when none is.
    glm::vec3 centre(0.0f);
    bool haveFloor = false;
    // Strict comparison keeps the first of equally low surfaces. Heights of 0.02, -0.1 and 0.7
    // give a floor at -0.1; the 0.7 one is left for the tables.
    for (const ARRoomSurface& s : room.surfaces)
        if (s.center.y < kRoomFloorHeight && (!haveFloor || s.center.y < centre.y)) {
            centre = s.center;
            haveFloor = true;
        }
    const float y = centre.y;
    const glm::vec3 lo(centre.x - kRoomHalf, y, centre.z - kRoomHalf);
    const float side = 2.0f * kRoomHalf;
    Quad(g.triangles, lo, {0, 0, side}, {side, 0, 0}, {0, 1, 0}, kFloor);
    // Eight metres in half-metre steps give 17 lines each way. The slack keeps the line on the far
    // edge if a changed step adds up to slightly more than the side.
    for (float t = 0.0f; t <= side + 1e-4f; t += kGridStep) {
        // Lifted a millimetre so the lines don't fight the floor for the same depth.
        Line(g.lines, {lo.x + t, y + 0.001f, lo.z}, {lo.x + t, y + 0.001f, lo.z + side}, kFloorGrid);
        Line(g.lines, {lo.x, y + 0.001f, lo.z + t}, {lo.x + side, y + 0.001f, lo.z + t}, kFloorGrid);
    }
    // Four walls facing in.
    const glm::vec3 up(0, kWallHeight, 0);
    Quad(g.triangles, lo + glm::vec3(0, 0, side), {side, 0, 0}, up, {0, 0, -1}, kWall);
    Quad(g.triangles, lo, {side, 0, 0}, up, {0, 0, 1}, kWall);
    Quad(g.triangles, lo, {0, 0, side}, up, {1, 0, 0}, kWall);
    Quad(g.triangles, lo + glm::vec3(side, 0, 0), {0, 0, side}, up, {-1, 0, 0}, kWall);

    // A table under every raised surface: a top whose upper face is the surface, four legs.
    for (const ARRoomSurface& s : room.surfaces) {
        // The same limit as in the floor search, so a surface is either a floor candidate or a
        // table. Low surfaces that lost the search are not drawn.
        if (s.center.y < kRoomFloorHeight) continue;
        // The surface's size is two-dimensional: its y is the extent along z. Negative sizes
        // shrink to zero.
        const glm::vec3 half(std::max(s.size.x, 0.0f) / 2.0f, 0.0f, std::max(s.size.y, 0.0f) / 2.0f);
        const glm::vec3 topLo(s.center.x - half.x, s.center.y - kTopThickness, s.center.z - half.z);
        const glm::vec3 topHi(s.center.x + half.x, s.center.y, s.center.z + half.z);
        Box(g.triangles, topLo, topHi, kTableTop);
        const float inset = kLegWidth;
        for (const float sx : {-1.0f, 1.0f})
            for (const float sz : {-1.0f, 1.0f}) {
                // Leg centres sit one leg width in from the edges. For a 1.2 m wide top, half.x is
                // 0.6, the centre 0.55 out and the leg spans 0.525 to 0.575.
                const float x = s.center.x + sx * (half.x - inset), z = s.center.z + sz * (half.z - inset);
                const float w = kLegWidth / 2.0f;
                // A top close to the floor gets no legs: with the floor at 0.04 and a surface at
                // 0.06, the underside is at 0.02, and a leg box would be upside down.
                if (topLo.y > y) Box(g.triangles, {x - w, y, z - w}, {x + w, topLo.y, z + w}, kTableLeg);
            }
        const float e = s.center.y + 0.0005f;
        Line(g.lines, {topLo.x, e, topLo.z}, {topHi.x, e, topLo.z}, kTableEdge);
        Line(g.lines, {topHi.x, e, topLo.z}, {topHi.x, e, topHi.z}, kTableEdge);
        Line(g.lines, {topHi.x, e, topHi.z}, {topLo.x, e, topHi.z}, kTableEdge);
        Line(g.lines, {topLo.x, e, topHi.z}, {topLo.x, e, topLo.z}, kTableEdge);
    }
    return g;
}

}  // namespace Rv
