#pragma once
// The Mars landing's scene ("MarsLanding"): the AR scene kit with the landing level, the two
// landings over the Mars ground as the placed content, and the landing's heads-up view.
namespace Rv {
class Scene;
}

namespace Redvale {

inline constexpr const char* MarsLandingSceneName = "MarsLanding";

void BuildMarsLandingScene(Rv::Scene& scene);
/// Registers the builder under `MarsLandingSceneName`. Safe to call again.
void RegisterMarsLandingScene();

}  // namespace Redvale
