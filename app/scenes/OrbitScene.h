#pragma once
// The orbit game's scene ("Skyreach"): AR session and rig with the scene manager, the orbit stage
// as the placed content, the level and the heads-up view under the AR screens.
namespace Rv {
class Scene;
}

namespace Redvale {

inline constexpr const char* OrbitSceneName = "Skyreach";

void BuildOrbitScene(Rv::Scene& scene);
/// Registers the builder under `OrbitSceneName`. Safe to call again.
void RegisterOrbitScene();

}  // namespace Redvale
