#pragma once
// The lander game's world: the lander with its parts, thrusters and predicted path, and the
// scrolling moon surface with flat landing spots between rough ground.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "experiences/lander/LanderConfig.h"

namespace Rv {
class Material;
}

namespace Tenvar {

class LanderController;
class LanderPartsController;
class MoonSurfaceScroller;
class TrajectoryRenderer;

/// The shipped tuning of the game (the record's defaults are only its initial values).
[[nodiscard]] LanderConfig ShippedLanderConfig() noexcept;

/// What the level's controls pass to the lander while pressed (per-step impulse, torque).
struct LanderControls {
    float mainEngineTrust = 0.08f;
    float attitudeTrust = 2.0f;
};

/// Layout of the moon surface, in the units of the scene.
struct MoonSurfaceLayout {
    static constexpr int GroundLayer = 8;
    static constexpr int PartsLayer = 9;
    /// Width of one chunk along x; the two chunks repeat every twice this.
    static constexpr float ChunkWidth = 8.0f;
    /// Depth of the ground along z, centred on the lander's path.
    static constexpr float ChunkDepth = 2.0f;
    /// World height of the flat spots.
    static constexpr float FlatHeight = 0.0f;
    /// Where the lander starts, above the ground.
    static constexpr float StartHeight = 1.5f;
};

/// The lander's own shape, in its local units.
struct LanderLayout {
    /// From the lander's origin down to the soles of its feet.
    static constexpr float FootReach = 0.12f;
};

/// A level stretch of ground, in a chunk's local x (chunk centre at 0).
struct FlatSpot {
    float centre = 0.0f;
    float halfWidth = 0.0f;
};

/// The flat spots of every chunk (both chunks share one profile).
[[nodiscard]] const std::vector<FlatSpot>& MoonSurfaceFlatSpots() noexcept;
/// Ground height above `MoonSurfaceLayout::FlatHeight` at a chunk's local x (-width/2 .. width/2).
[[nodiscard]] float MoonSurfaceHeight(float localX) noexcept;

/// Handles to what the level drives.
struct LanderWorld {
    Rv::Ref<LanderController> lander;
    Rv::Ref<TrajectoryRenderer> trajectory;
    Rv::Ref<LanderPartsController> parts;
    Rv::Ref<MoonSurfaceScroller> surface;
    Rv::Ref<Rv::GameObject> chunk1;
    Rv::Ref<Rv::GameObject> chunk2;
    std::shared_ptr<Rv::Material> surfaceMaterial;
};

/// Builds the world under `root`; its components wake up once all of it is built.
LanderWorld BuildLanderWorld(Rv::GameObject& root, const LanderConfig& config);

}  // namespace Tenvar
