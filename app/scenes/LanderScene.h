#pragma once
// The lander game's scene ("Lander"): AR session and rig with the scene manager, the lander world
// as the placed content, the level and the heads-up view under the scene's UI controller.
namespace Rv {
class Scene;
}

namespace Redvale {

inline constexpr const char* LanderSceneName = "Lander";

void BuildLanderScene(Rv::Scene& scene);
/// Registers the builder under `LanderSceneName`. Safe to call again.
void RegisterLanderScene();

}  // namespace Redvale
