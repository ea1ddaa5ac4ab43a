#pragma once
// The four model scenes: the rocket launch ("RocketLaunch"), the rocket's stages
// ("RocketStages"), the command module ("CommandModule") and the space suit ("SpaceSuit"), each
// the AR scene kit with its level, its model as the placed content and its view.
namespace Rv {
class Scene;
}

namespace Redvale {

inline constexpr const char* RocketLaunchSceneName = "RocketLaunch";
inline constexpr const char* RocketStagesSceneName = "RocketStages";
inline constexpr const char* CommandModuleSceneName = "CommandModule";
inline constexpr const char* SpaceSuitSceneName = "SpaceSuit";

void BuildRocketLaunchScene(Rv::Scene& scene);
void BuildRocketStagesScene(Rv::Scene& scene);
void BuildCommandModuleScene(Rv::Scene& scene);
void BuildSpaceSuitScene(Rv::Scene& scene);
/// Registers the four builders under their names. Safe to call again.
void RegisterModelScenes();

}  // namespace Redvale
