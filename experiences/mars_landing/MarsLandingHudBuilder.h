#pragma once
// Builds the landing's heads-up view on a full-screen object: the landing choice, the phase tip,
// the seven interaction panels and the launch button, laid out on the 1080 x 1920 canvas.
namespace Rv {
class GameObject;
}

namespace Tenvar {

class MarsLandingGameplayView;

/// Names scripts and tests find the view's parts by.
struct MarsLandingHudNames {
    static constexpr const char* View = "MarsLandingGameplayView";
    static constexpr const char* ModelsList = "LandingChoice";
    static constexpr const char* PerseveranceItem = "LandingChoicePerseverance";
    static constexpr const char* OpportunityItem = "LandingChoiceOpportunity";
    static constexpr const char* Tip = "LandingTip";
    static constexpr const char* LaunchButton = "LaunchButton";
    static constexpr const char* SwipePanel = "SwipePanel";
    static constexpr const char* HorizonPanel = "HorizonPanel";
    static constexpr const char* HorizonLeft = "HorizonLeftButton";
    static constexpr const char* HorizonRight = "HorizonRightButton";
    static constexpr const char* AimPanel = "AimPanel";
    static constexpr const char* TapPanel = "TapPanel";
    static constexpr const char* HoldPanel = "HoldPanel";
    static constexpr const char* HoldButton = "HoldButton";
    static constexpr const char* EnginePanel = "EnginePanel";
    static constexpr const char* ThrustButton = "ThrustButton";
    static constexpr const char* PowerUpPanel = "PowerUpPanel";
    static constexpr const char* PowerUpSlider = "PowerUpSlider";
};

/// Adds the view and everything below it to `root`.
MarsLandingGameplayView& AddMarsLandingGameplayView(Rv::GameObject& root);

}  // namespace Tenvar
