#pragma once
// The Mars exploration's scene ("MarsExploration", `SceneID` Level0): the AR scene kit with the
// exploration level, the terrain with the rover, the helicopter, the paths and the hazards as the
// placed content, and the exploration's heads-up view wired to the vehicles.
namespace Rv {
class Scene;
}

namespace Redvale {

inline constexpr const char* MarsExplorationSceneName = "MarsExploration";

void BuildMarsExplorationScene(Rv::Scene& scene);
/// Registers the builder under `MarsExplorationSceneName`. Safe to call again.
void RegisterMarsExplorationScene();

}  // namespace Redvale
