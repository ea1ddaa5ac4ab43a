#pragma once
// The Mars overview's level: an AR level holding the two planets and the hotspot sequence, which
// starts by itself when the placed content becomes active.
#include <memory>

#include "ar/ARLevelController.h"
#include "engine/core/Object.h"

namespace Tenvar {

class ISkyreachRecorder;
class MarsOverviewSpots;
class PlanetController;

class ARMarsOverviewLevelController : public ARLevelController {
public:
    // Scene data.
    Rv::Ref<PlanetController> _marsPlanet;
    Rv::Ref<PlanetController> _earthPlanet;
    Rv::Ref<MarsOverviewSpots> _spots;
    /// The screen recorder; empty: nothing records.
    std::shared_ptr<ISkyreachRecorder> recorder;

    /// The scene's level when it is a Mars overview.
    [[nodiscard]] static ARMarsOverviewLevelController* Current();

    [[nodiscard]] PlanetController* MarsPlanet() const noexcept { return _marsPlanet.Get(); }
    [[nodiscard]] PlanetController* EarthPlanet() const noexcept { return _earthPlanet.Get(); }
    [[nodiscard]] MarsOverviewSpots* Spots() const noexcept { return _spots.Get(); }
    [[nodiscard]] bool IsRecordingOrSharing() const;
};

}  // namespace Tenvar
