#pragma once
// The flat rovers overview's level: a 3D view without placement. With no rover chosen the camera
// shows the default view; choosing a rover glides the camera to its first hotspot, and the
// hotspots step from there, each pulsing its parts and playing the rover's matching animation.
#include "ar/ARLevelController.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "experiences/mars_landing/LandingTypes.h"
#include "experiences/rovers_overview/RoverSpots.h"

class ExperienceMainView;

namespace Tenvar {

class RenderTextureCamera;
class RoverController;

class ARMarsRoversOverviewFlatLevelController : public ARLevelController {
public:
    static constexpr float kGlideDuration = 2.0f;

    Rv::Event<RoverType> OnActiveRoverChange;
    Rv::Event<int> OnActiveRoverHotspotChange;

    // Scene data.
    Rv::Ref<RoverController> _perseverenceController;
    Rv::Ref<RoverController> _opportunityController;
    Rv::Ref<RoverController> _sojournerController;
    Rv::Ref<RenderTextureCamera> _renderTextureCamera;
    RoverSpot _defaultViewSpot;
    Rv::Ref<ExperienceMainView> _experienceMainView;

    [[nodiscard]] static ARMarsRoversOverviewFlatLevelController* Current();

    [[nodiscard]] RoverType CurrentRoverType() const noexcept;
    [[nodiscard]] RoverController* CurrentRover() const noexcept { return _currentRoverController.Get(); }
    void SwitchRover();
    /// With a rover chosen, back to the default view; otherwise the scene closes to the menu.
    void OnBackButtonClicked();
    void EnableDefaultView();
    void EnablePerseverence();
    void EnableOpportunity();
    void EnableSojourner();
    /// The default view, leaving the touch rotation as it is.
    void DisableAll();
    void ActiveRoverChange();
    void SetPerseveranceAnimation(const std::string& animationName);
    void EnablePerseveranceCameraFollowPlayer();
    void FocusOnCurrentRoverSpot(int id);
    [[nodiscard]] bool NextRoverSpotExist(int current) const noexcept;
    [[nodiscard]] bool PrevRoverSpotExist(int current) const noexcept;
    [[nodiscard]] int GetCurrentSpotID() const noexcept;
    void FocusOnNextSpot();
    void FocusOnPrevSpot();
    [[nodiscard]] int GetCurrentRoverSpotsLength() const noexcept;
    [[nodiscard]] const RoverSpot* CurrentRoverSpot() const noexcept { return _currentRoverSpot; }

protected:
    void Initialize() override;

private:
    void SelectRover(RoverController* rover);
    [[nodiscard]] const RoverSpots* CurrentSpots() const noexcept;
    static void PlayIdle(RoverController* rover);

    Rv::Ref<RoverController> _currentRoverController;
    const RoverSpot* _currentRoverSpot = nullptr;
    bool _selectRoverEventSent = false;
};

}  // namespace Tenvar
