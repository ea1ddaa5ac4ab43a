#pragma once
// The rovers overviews' heads-up views, built on their scenes' canvases and wired to the levels'
// operations: the AR one (joystick, height slider, Perseverance's camera and arm toggles, the
// vehicle list, the info line and the information view) and the flat one (the rover choice, the
// spot navigation and list, the description panel, close and AR buttons).
#include "engine/core/GameObject.h"

namespace Tenvar {

class RoversOverviewFlatGameplayView;
class RoversOverviewGameplayView;
struct RoversOverviewWorld;

struct RoversOverviewHudNames {
    static constexpr const char* View = "RoversOverviewView";
    static constexpr const char* FlatView = "RoversOverviewFlatView";
    static constexpr const char* Joystick = "RoversJoystick";
    static constexpr const char* HeightSlider = "RoversHeightSlider";
    static constexpr const char* ModelsButton = "RoversModelsButton";
    static constexpr const char* InfoButton = "RoversInfoButton";
    static constexpr const char* CameraToggle = "RoversCameraToggle";
    static constexpr const char* ArmToggle = "RoversArmToggle";
    static constexpr const char* InfoMessage = "RoversInfoMessage";
    static constexpr const char* InfoView = "RoversInfoView";
    static constexpr const char* InfoClose = "RoversInfoClose";
    /// The information view's rover choices "RoversInfoRover<i>" and hotspots "RoversInfoSpot<type>_<i>".
    static constexpr const char* InfoRoverPrefix = "RoversInfoRover";
    static constexpr const char* InfoSpotPrefix = "RoversInfoSpot";
    static constexpr const char* InfoDescription = "RoversInfoDescription";
    /// The flat view's rover choices "RoverChoice<i>" (Perseverance, Opportunity, Sojourner).
    static constexpr const char* RoverChoicePrefix = "RoverChoice";
    static constexpr const char* RoverSelectPanel = "RoverSelectPanel";
    static constexpr const char* Description = "RoverDescription";
    static constexpr const char* DescriptionHeader = "RoverDescriptionHeader";
    static constexpr const char* CloseButton = "RoversCloseButton";
    static constexpr const char* ARButton = "RoversARButton";
};

/// Perseverance's hotspots in the information view and the flat view (Opportunity's, Sojourner's).
inline constexpr int kRoverHotspotCounts[3] = {6, 4, 3};

RoversOverviewGameplayView& AddRoversOverviewGameplayView(Rv::GameObject& root, const RoversOverviewWorld& world);
RoversOverviewFlatGameplayView& AddRoversOverviewFlatGameplayView(Rv::GameObject& root);

}  // namespace Tenvar
