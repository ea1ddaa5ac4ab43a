#pragma once
// The exploration's stage: a Mars terrain generated from a seed (red-brown ground with rocks, a
// crater, a deep-sand patch and a gentle slope) on the ground layer, the rover and the helicopter
// built from primitive shapes with their wheels, rocker arms, mast and rotors, the marked paths
// between the spots, and the hazards placed beside them.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/physics/TerrainCollider.h"

namespace Rv {
class AudioSource;
class GameObject;
class TerrainCollider;
}  // namespace Rv

namespace Tenvar {

class ExplorerSpots;
class HelicopterController;
class MarsExplorerDialogs;
class OcclusionMask;
class PathDrawer;
class RoverController;

/// Where the terrain's features lie, in the stage's space (x and z; the terrain spans -4..4).
struct MarsTerrainLayout {
    float size = 8.0f;       ///< extent along x and z
    float heightScale = 0.6f;
    int resolution = 129;    ///< samples per side
    glm::vec2 crater{0.1f, -0.75f};
    float craterRadius = 0.85f;
    glm::vec2 sand{-1.55f, -1.45f};
    float sandRadius = 0.6f;
    glm::vec2 bigRock{-1.1f, 1.15f};
    glm::vec2 rockField{-3.45f, -1.0f};
};

/// The height field for `seed`: rolling ground rising gently towards +x +z, a bowl with a rim at
/// the crater, the sand patch smoothed flat. Heights in 0..1 (times the layout's height scale).
[[nodiscard]] Rv::TerrainData GenerateMarsTerrain(uint32_t seed, const MarsTerrainLayout& layout = {});

struct MarsExplorationWorld {
    static constexpr int kGroundLayer = 28;
    static constexpr const char* RoverTag = "Rover";
    static constexpr const char* HelicopterTag = "Helicopter";
    /// Where the rover starts on the stage (its height on the ground).
    [[nodiscard]] static glm::vec3 RoverStart() noexcept { return {-2.6f, 0.0f, -2.8f}; }

    Rv::Ref<Rv::TerrainCollider> terrain;
    Rv::Ref<RoverController> rover;
    Rv::Ref<HelicopterController> helicopter;
    Rv::Ref<ExplorerSpots> spots;
    Rv::Ref<MarsExplorerDialogs> dialogs;
    Rv::Ref<OcclusionMask> occlusionMask;
    Rv::Ref<Rv::GameObject> cameraMask;
    Rv::Ref<Rv::AudioSource> music;
    std::vector<Rv::Ref<PathDrawer>> paths;
};

/// Builds the stage below `stage`; `seed` chooses the ground's relief.
MarsExplorationWorld BuildMarsExplorationWorld(Rv::GameObject& stage, uint32_t seed = 2021);

}  // namespace Tenvar
