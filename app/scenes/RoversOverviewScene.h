#pragma once
// The rovers overviews' scenes: "RoversOverviewAR" (`SceneID` Level6), the AR scene kit with the
// three rovers and the helicopter on a patch of Mars ground to drive; and "RoversOverview"
// (Level3), the flat 3D view without placement, its camera rig gliding between the rovers'
// hotspots.
namespace Rv {
class Scene;
}

namespace Redvale {

inline constexpr const char* RoversOverviewARSceneName = "RoversOverviewAR";
inline constexpr const char* RoversOverviewFlatSceneName = "RoversOverview";

void BuildRoversOverviewARScene(Rv::Scene& scene);
void BuildRoversOverviewFlatScene(Rv::Scene& scene);
/// Registers both builders under their names. Safe to call again.
void RegisterRoversOverviewScenes();

}  // namespace Redvale
