/*
 * Connects the hotspot sequence to the navigation bar and the spot list. Initialize looks up the
 * level, hides both widgets and subscribes to spot changes; OnSpotChange then keeps the bar up to
 * date. The next, previous and row handlers only forward to the spots object. The level is looked
 * up once and kept, so every handler checks it again and does nothing when it is missing.
 */
#include "experiences/mars_overview/MarsOverviewGameplayView.h"

#include <vector>

#include "core/scenes/SceneID.h"
#include "engine/core/Log.h"
#include "experiences/mars_overview/ARMarsOverviewLevelController.h"
#include "experiences/mars_overview/MarsOverviewSpots.h"
#include "experiences/mars_overview/MarsOverviewTypes.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/UISpotsNavigation.h"

namespace Tenvar {

void MarsOverviewGameplayView::Initialize() {
    GameplayView::Initialize();
    _levelController = ARMarsOverviewLevelController::Current();
    // Both widgets are hidden ahead of the early return below, so a level without spots shows
    // neither.
    if (SpotsListPanel* list = _spotsListPanel.Get()) list->Hide(nullptr, true);
    if (UISpotsNavigation* nav = _spotsNavigation.Get()) nav->Hide(nullptr, true);
    MarsOverviewSpots* spots = _levelController ? _levelController->Spots() : nullptr;
    if (!spots) {
        Rv::Debug::LogWarning("[MarsOverviewGameplayView] no Mars overview level with spots");
        return;
    }
    _spotChangeConnection = spots->onSpotChange.Subscribe([this](int id) { OnSpotChange(id); }, *this);
}

// The id is not needed: both buttons are set from what the spots object says about its neighbours.
void MarsOverviewGameplayView::OnSpotChange(int) {
    UISpotsNavigation* nav = _spotsNavigation.Get();
    const MarsOverviewSpots* spots = _levelController ? _levelController->Spots() : nullptr;
    if (!nav || !spots) return;
    // Show runs only while the bar is hidden, so later changes do not hand it the callbacks again.
    if (!nav->IsVisible())
        nav->Show([this] { OnNavigationListClick(); }, [this] { OnNavigationPrevClick(); },
                  [this] { OnNavigationNextClick(); }, nullptr, false);
    nav->ShowNextButton(spots->NextSpotExist());
    nav->ShowPrevButton(spots->PrevSpotExist());
}

void MarsOverviewGameplayView::OnNavigationNextClick() {
    if (MarsOverviewSpots* spots = _levelController ? _levelController->Spots() : nullptr) spots->FocusOnNextSpot();
}

void MarsOverviewGameplayView::OnNavigationPrevClick() {
    if (MarsOverviewSpots* spots = _levelController ? _levelController->Spots() : nullptr) spots->FocusOnPrevSpot();
}

void MarsOverviewGameplayView::OnNavigationListClick() {
    const MarsOverviewSpots* spots = _levelController ? _levelController->Spots() : nullptr;
    SpotsListPanel* list = _spotsListPanel.Get();
    if (!spots || !list || spots->GetSpotsLength() == 0) return;
    std::vector<std::string> titles;
    titles.reserve(static_cast<size_t>(spots->GetSpotsLength()));
    // Titles are added in spot order, because the row id the list hands back goes straight to
    // ShowSpot.
    for (int i = 0; i < spots->GetSpotsLength(); ++i) titles.push_back(GetHotspotTitle(EnumName(MarsOverviewSpotTypeAt(i))));
    list->Show(titles, [this](int id) { OnSpotsListItemClick(id); }, spots->GetCurrentSpotID(), nullptr, false);
}

void MarsOverviewGameplayView::OnSpotsListItemClick(int id) {
    if (MarsOverviewSpots* spots = _levelController ? _levelController->Spots() : nullptr) spots->ShowSpot(id);
}

std::string MarsOverviewGameplayView::GetHotspotTitle(std::string_view spotType) { return MarsOverviewTitle(spotType); }

void MarsOverviewGameplayView::Input_OnEscapePressed() {
    // An open list takes the key press first; leaving the level then needs a second one.
    if (SpotsListPanel* list = _spotsListPanel.Get(); list && list->IsVisible()) {
        list->Hide(nullptr, false);
        return;
    }
    ARMarsOverviewLevelController* level = _levelController.Get();
    // The level must not close in the middle of a recording or while one is being shared.
    if (!level || level->IsRecordingOrSharing()) return;
    level->CloseLevel(SceneID::MainMenu);
}

}  // namespace Tenvar
