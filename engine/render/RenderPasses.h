#pragma once
// What a frame draws of the world, in drawing order: the render system's lists (kept by the
// components as they are enabled and disabled) sorted into passes for one camera. Pure data, so
// the order is tested headless; the desktop renderer draws each pass.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/math/Color.h"

namespace Rv {

class ARPlane;
class ARPointCloud;
class Camera;
class GameObject;
class Light;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class TrailRenderer;

/// A mesh drawn with this shader is an opening: it draws nothing itself but marks the pixels it
/// covers with its material's "_StencilRef" (1..7), seen only from the side its face (-z, as a
/// quad's) looks to. Meshes whose material carries the same "_StencilRef" then show only through
/// such openings; while no opening of that reference is in the list they show everywhere.
inline constexpr std::string_view kStencilWriteShader = "Stencil/Write";
inline constexpr int kMaxStencilRef = 7;

/// The material's "_StencilRef" when it is 1..kMaxStencilRef, else 0 (not masked).
[[nodiscard]] int StencilRef(const Material* material) noexcept;

struct RenderPasses {
    static constexpr size_t kMaxLights = 4;

    std::vector<Light*> lights;              ///< at most kMaxLights, each with a direction
    std::vector<MeshRenderer*> opaque;       ///< writing depth, in the order they were enabled
    std::vector<MeshRenderer*> seeThrough;   ///< after the opaque ones, farthest from the eye first
    std::vector<LineRenderer*> lines;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> particles;  ///< only systems with live particles
    std::vector<ARPlane*> planes;            ///< found planes with a boundary to draw
    std::vector<ARPointCloud*> pointClouds;  ///< found feature points
    std::vector<MeshRenderer*> stencilWriters;  ///< openings seen from their face, drawn before the rest
    uint32_t stencilRefs = 0;                   ///< bit r set: an opening of reference r is drawn

    /// The reference a mesh of these passes is drawn against: its material's while an opening
    /// of that reference is drawn this frame, else 0 (drawn everywhere).
    [[nodiscard]] int MaskOf(const Renderer& renderer) const noexcept;

    /// Refills every pass for `camera` (null: no camera, everything shows) seen from `eye`.
    /// Keeps the lists' storage, so a steady frame allocates nothing.
    void Collect(const Camera* camera, const glm::vec3& eye);
};

/// Whether `camera`'s culling mask shows the object's layer (no camera: everything shows).
[[nodiscard]] bool CameraSees(const Camera* camera, const GameObject& object) noexcept;

/// The colour a material draws with: its `_Color`, white when that was never set (a fresh
/// material reads clear black, and draws as the default white).
[[nodiscard]] Color DrawColor(const Material* material) noexcept;

/// The colour a mesh's surface is drawn in: a ground with a marker has its own `_BaseColor`,
/// every other material its draw colour.
[[nodiscard]] Color SurfaceColor(const Material* material) noexcept;

/// Drawn after the opaque meshes, writing no depth: its surface colour is not fully opaque.
[[nodiscard]] bool IsSeeThrough(const Renderer& renderer) noexcept;

}  // namespace Rv
