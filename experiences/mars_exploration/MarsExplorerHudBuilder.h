#pragma once
// Builds the exploration's heads-up view on a full-screen object: the information line, the task
// bars, the two vehicle control panels, the tap task's panel, the direction marker and the info dialog, laid out on the
// 1080 x 1920 canvas.
namespace Rv {
class GameObject;
}

namespace Tenvar {

class MarsExplorerGameplayView;

/// Names scripts and tests find the view's parts by.
struct MarsExplorerHudNames {
    static constexpr const char* View = "MarsExplorerGameplayView";
    static constexpr const char* InfoLine = "ExplorerInfoLine";
    static constexpr const char* InfoText = "ExplorerInfoText";
    static constexpr const char* TaskBars = "ExplorerTaskBars";
    static constexpr const char* RoverPanel = "RoverControlPanel";
    static constexpr const char* RoverJoystick = "RoverJoystick";
    static constexpr const char* HealthBar = "RoverHealthBar";
    static constexpr const char* HelicopterPanel = "HelicopterControlPanel";
    static constexpr const char* HelicopterJoystick = "HelicopterJoystick";
    static constexpr const char* HeightSlider = "HelicopterHeightSlider";
    static constexpr const char* EnergyBar = "HelicopterEnergyBar";
    static constexpr const char* DirectionMarker = "DirectionMarker";
    static constexpr const char* WarningPanel = "ExplorerWarningPanel";
    static constexpr const char* WarningText = "ExplorerWarningText";
    static constexpr const char* ContinueButton = "ExplorerContinueButton";
    static constexpr const char* TapPanel = "ClickInteractionPanel";
    static constexpr const char* TapTitle = "ExplorerTapTitle";
    static constexpr const char* TapTip = "ExplorerTapTip";
    static constexpr const char* TapHelpHand = "ExplorerTapHelpHand";
};

/// Adds the view and everything below it to `root`.
MarsExplorerGameplayView& AddMarsExplorerGameplayView(Rv::GameObject& root);

}  // namespace Tenvar
