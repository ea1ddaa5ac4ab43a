#pragma once
// Builds the orbit game's heads-up view under a canvas: the engine and separation buttons and
// the fuel bar, named so scripts and tests can find them.
namespace Rv {
class GameObject;
}

namespace Tenvar {

class SkyreachGameplayView;

struct SkyreachHudNames {
    static constexpr const char* View = "SkyreachGameplayView";
    static constexpr const char* EngineButton = "EngineButton";
    static constexpr const char* SeparationButton = "SeparationButton";
    static constexpr const char* FuelBar = "FuelBar";
    static constexpr const char* FuelFill = "FuelFill";
    /// The suggested burn at the departure point.
    static constexpr const char* BurnHint = "BurnHint";
};

/// The view, as a stretched child of `canvas`; it finds the level when it is first shown.
SkyreachGameplayView& BuildSkyreachGameplayView(Rv::GameObject& canvas);
/// The view on `viewObject` (a full-screen rectangle), its controls below it.
SkyreachGameplayView& AddSkyreachGameplayView(Rv::GameObject& viewObject);

}  // namespace Tenvar
