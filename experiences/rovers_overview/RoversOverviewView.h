#pragma once
// The AR rovers overview's information view: a bar to choose the rover, one bar of hotspots per
// rover (the active rover's is shown) and the chosen hotspot's description. Its close button goes
// back to driving; hiding it puts the screen back upright.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "experiences/mars_landing/LandingTypes.h"
#include "ui/views/UIView.h"

class UIButton;
class UINavigationBar;
class UIText;

namespace Tenvar {

class ARMarsRoversOverviewLevelController;

class RoversOverviewView final : public UIView {
public:
    using UIView::Hide;
    using UIView::Show;

    // Scene data.
    Rv::Ref<UINavigationBar> _roversNavigationBar;
    std::vector<Rv::Ref<UINavigationBar>> _roverHotspotBars;  ///< by rover type - 1
    Rv::Ref<UIText> _description;
    Rv::Ref<UIButton> _closeButton;

    void Initialize() override;
    void Show(Action completeCallback, bool skipAnimation) override;
    void Hide(Action completeCallback, bool skipAnimation) override;

    void OnActiveRoverChange(RoverType type);
    void OnCloseButtonPressed();
    [[nodiscard]] UINavigationBar* CurrentHotspots() const noexcept { return _currentHotspots.Get(); }

private:
    void ShowHotspotsOf(RoverType type);
    void SetDescription(int id);

    Rv::Ref<ARMarsRoversOverviewLevelController> _levelController;
    Rv::Ref<UINavigationBar> _currentHotspots;
    Rv::ScopedConnection _roverConnection;
    Rv::ScopedConnection _hotspotConnection;
    Rv::ScopedConnection _closeConnection;
};

}  // namespace Tenvar
