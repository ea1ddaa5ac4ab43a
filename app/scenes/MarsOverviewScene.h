#pragma once
// The Mars overview's scene ("MarsOverview", `SceneID` Level2): the AR scene kit with the overview
// level, Mars, the Earth and the hotspot spots as the placed content, and the overview's heads-up
// view with the spot navigation and the tooltips.
namespace Rv {
class Scene;
}

namespace Redvale {

inline constexpr const char* MarsOverviewSceneName = "MarsOverview";

void BuildMarsOverviewScene(Rv::Scene& scene);
/// Registers the builder under `MarsOverviewSceneName`. Safe to call again.
void RegisterMarsOverviewScene();

}  // namespace Redvale
