#pragma once
// Builds the model scenes' views on a full-screen object: the launch button with its help hand,
// the next-stage button with the stage tag, the inside / outside button with the capsule's two
// tag sets, and the suit's tags. Tags follow the model points the scene's models name.
#include "experiences/model_scenes/ModelScenesWorld.h"

namespace Rv {
class GameObject;
}
class SaturnGameplayView;
class SaturnPartsGameplayView;
class GameplayViewCommandModule;
class GameplayViewSuit;

namespace Tenvar {

/// Names scripts and tests find the views' parts by. A tag is "Tag<key>" (the key's name, or
/// "Stage" for the one stage tag); its marker "Tag<key>Marker".
struct ModelScenesHudNames {
    static constexpr const char* RocketLaunchView = "SaturnGameplayView";
    static constexpr const char* RocketStagesView = "SaturnPartsGameplayView";
    static constexpr const char* CommandModuleView = "GameplayViewCommandModule";
    static constexpr const char* SuitView = "GameplayViewSuit";
    static constexpr const char* LaunchButton = "LaunchButton";
    static constexpr const char* NextStageButton = "NextStageButton";
    static constexpr const char* StageTag = "TagStage";
    static constexpr const char* InsideOutsideButton = "InsideOutsideButton";
};

SaturnGameplayView& AddSaturnGameplayView(Rv::GameObject& root);
SaturnPartsGameplayView& AddSaturnPartsGameplayView(Rv::GameObject& root);
GameplayViewCommandModule& AddCommandModuleGameplayView(Rv::GameObject& root, const CommandModuleModel& model);
GameplayViewSuit& AddSuitGameplayView(Rv::GameObject& root, const SpaceSuitModel& model);

}  // namespace Tenvar
