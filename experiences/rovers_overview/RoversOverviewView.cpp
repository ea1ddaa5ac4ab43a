/*
 * Keeps the information view in step with the level's active rover. Showing the view puts up the
 * current rover's hotspot bar and then subscribes to the level; from then on a rover change swaps
 * the bar and a hotspot change replaces the description. Initialize has to run before Show, since
 * it finds the level that the other methods rely on.
 */
#include "experiences/rovers_overview/RoversOverviewView.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "experiences/rovers_overview/ARMarsRoversOverviewLevelController.h"
#include "experiences/rovers_overview/RoversOverviewTypes.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UINavigationBar.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {

void RoversOverviewView::Initialize() {
    UIView::Initialize();
    _levelController = ARMarsRoversOverviewLevelController::Current();
    if (!_levelController) Rv::Debug::LogWarning("[RoversOverview] no AR rovers level");
    if (UIButton* b = _closeButton.Get()) _closeConnection = b->onButtonPressed.Subscribe([this] { OnCloseButtonPressed(); }, *this);
}

void RoversOverviewView::Show(Action completeCallback, bool skipAnimation) {
    UIView::Show(std::move(completeCallback), skipAnimation);
    // The bars are hidden without animation, so that one left over from an earlier showing can't
    // linger beside the new one.
    for (const Rv::Ref<UINavigationBar>& bar : _roverHotspotBars)
        if (UINavigationBar* b = bar.Get()) b->Hide(nullptr, true);
    _currentHotspots = nullptr;
    if (UINavigationBar* rovers = _roversNavigationBar.Get()) rovers->Show(nullptr, false);
    ARMarsRoversOverviewLevelController* level = _levelController.Get();
    if (!level) return;
    const RoverType type = level->CurrentRoverType();
    if (type != RoverType::NONE) {
        if (UINavigationBar* rovers = _roversNavigationBar.Get()) rovers->SelectButton(static_cast<int>(type) - 1);
        ShowHotspotsOf(type);
    }
    // Subscribed after the first selection, so changes raised while the buttons are being set
    // don't come back in here.
    _roverConnection = level->OnActiveRoverChange.Subscribe([this](RoverType t) { OnActiveRoverChange(t); }, *this);
    _hotspotConnection = level->OnActiveRoverHotspotChange.Subscribe([this](int id) { SetDescription(id); }, *this);
}

void RoversOverviewView::Hide(Action completeCallback, bool skipAnimation) {
    _hotspotConnection.Disconnect();
    _roverConnection.Disconnect();
    UIView::Hide(std::move(completeCallback), skipAnimation);
    Rv::Screen::SetOrientation(Rv::ScreenOrientation::Portrait);
}

// The bar for type value 2 is at index 1. An index outside the list leaves no current bar, but the
// description is still set.
void RoversOverviewView::ShowHotspotsOf(RoverType type) {
    const int index = static_cast<int>(type) - 1;
    _currentHotspots = index >= 0 && index < static_cast<int>(_roverHotspotBars.size()) ? _roverHotspotBars[static_cast<size_t>(index)]
                                                                                         : Rv::Ref<UINavigationBar>();
    if (UINavigationBar* bar = _currentHotspots.Get()) {
        bar->SelectDefaultButton();
        bar->Show(nullptr, false);
    }
    SetDescription(0);
}

void RoversOverviewView::OnActiveRoverChange(RoverType type) {
    // Must come before ShowHotspotsOf, which overwrites the reference to the old bar.
    if (UINavigationBar* bar = _currentHotspots.Get()) bar->Hide(nullptr, false);
    ShowHotspotsOf(type);
}

void RoversOverviewView::SetDescription(int id) {
    const ARMarsRoversOverviewLevelController* level = _levelController.Get();
    UIText* description = _description.Get();
    if (!level || !description) return;
    description->SetText(RoverHotspotDescription(EnumName(level->CurrentRoverType()), id));
}

void RoversOverviewView::OnCloseButtonPressed() {
    // The visibility test below avoids a second Hide if the view is already gone when the level
    // returns.
    if (ARMarsRoversOverviewLevelController* level = _levelController.Get()) level->SwitchToARMode();
    // Back to driving: the view goes with it.
    if (IsVisible()) Hide(nullptr, false);
}

}  // namespace Tenvar
