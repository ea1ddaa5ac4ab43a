#pragma once
// Builds the lander's heads-up view under a canvas, wired to a lander world: every button, bar
// and read-out element named so scripts and tests can find them.
#include "experiences/lander/LanderWorld.h"

namespace Rv {
class GameObject;
}
class LanderGameplayView;

namespace Tenvar {

struct LanderHudNames {
    static constexpr const char* LaunchButton = "LaunchButton";
    static constexpr const char* GameControls = "GameControls";
    static constexpr const char* ThrustButton = "ThrustButton";
    /// Positive attitude torque; the right button the negative one.
    static constexpr const char* TurnLeftButton = "TurnLeftButton";
    static constexpr const char* TurnRightButton = "TurnRightButton";
    static constexpr const char* FuelFill = "FuelFill";
    static constexpr const char* Horizon = "Horizon";
    static constexpr const char* AltitudeText = "AltitudeText";
    static constexpr const char* SpeedText = "SpeedText";
    static constexpr const char* Marker = "LanderMarker";
    static constexpr const char* HorizonGuide = "HorizonGuide";
    static constexpr const char* Locator = "LanderLocator";
    static constexpr const char* LocatorArrow = "LocatorArrow";
};

/// The view, hidden, as a child of `canvas` (a stretched rectangle of the canvas).
LanderGameplayView& BuildLanderGameplayView(Rv::GameObject& canvas, const LanderWorld& world,
                                            const LanderControls& controls = {});
/// The view on `viewObject` (a full-screen rectangle of the canvas), its controls below it.
LanderGameplayView& AddLanderGameplayView(Rv::GameObject& viewObject, const LanderWorld& world,
                                          const LanderControls& controls = {});

}  // namespace Tenvar
