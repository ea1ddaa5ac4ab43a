#pragma once
// The AR rovers overview's level: three rovers and the helicopter on a small Mars surface, one of
// them active and driven at a time; the others wait, inactive, where the last one stood. The blob
// shadow follows the active vehicle at its size; Perseverance also plays its camera and sample
// animations.
#include <memory>
#include <string>

#include "ar/ARLevelController.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "experiences/mars_landing/LandingTypes.h"

namespace TenvarVR::FakeShadowProjector {
class FakeShadowProjector;
}

namespace Tenvar {

class ISkyreachRecorder;
class MachineController;
class RoverController;

class ARMarsRoversOverviewLevelController : public ARLevelController {
public:
    enum class Mode : uint8_t { NONE = 0, AR = 1, FLAT = 2 };

    Rv::Event<const std::string&> onInfoMessageChange;
    Rv::Event<RoverType> OnActiveRoverChange;
    /// Raised by the scene's hotspot buttons, never by the level.
    Rv::Event<int> OnActiveRoverHotspotChange;
    Rv::Event<> onARModeEnabled;

    // Scene data.
    Rv::Ref<MachineController> _perseverenceController;
    Rv::Ref<MachineController> _opportunityController;
    Rv::Ref<MachineController> _sojournerController;
    Rv::Ref<MachineController> _ingenuityController;
    Rv::Ref<TenvarVR::FakeShadowProjector::FakeShadowProjector> _shadow;
    /// The screen recorder; empty: nothing records.
    std::shared_ptr<ISkyreachRecorder> recorder;

    [[nodiscard]] static ARMarsRoversOverviewLevelController* Current();

    [[nodiscard]] RoverType CurrentRoverType() const noexcept;
    [[nodiscard]] MachineController* CurrentVehicle() const noexcept { return _currentRoverController.Get(); }
    [[nodiscard]] Mode CurrentMode() const noexcept { return _currentMode; }
    [[nodiscard]] bool IsRecordingOrSharing() const;

    /// Opportunity while Perseverance drives, Perseverance otherwise.
    void SwitchRover();
    void EnablePerseverence();
    void EnableOpportunity();
    void EnableSojourner();
    void EnableIngenuity();
    /// Clears the info message; the shadow follows the active vehicle at this size and falloff.
    void ActiveRoverChange(float shadowSize, float shadowFalloff);
    void SwitchPerseveranceCameraEnabled(bool enabled);
    void SwitchPerseveranceSampleCollectionEnabled(bool enabled);
    /// Turns the follow camera off and plays `animationName` on Perseverance.
    void SetPerseveranceAnimation(const std::string& animationName);
    void EnablePerseveranceCameraFollowPlayer();
    void SwitchToARMode();
    void SetInfoMessage(const std::string& info);

protected:
    void Initialize() override;

private:
    struct ShadowSize {
        float size;
        float falloff;
    };
    void SwitchTo(MachineController* vehicle, ShadowSize shadow);
    [[nodiscard]] RoverController* Perseverance() const noexcept;

    Mode _currentMode = Mode::NONE;
    Rv::Ref<MachineController> _currentRoverController;
    bool _clickCameraEventSent = false;
    bool _clickSampleCollectionEventSent = false;
};

}  // namespace Tenvar
