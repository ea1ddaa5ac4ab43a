#pragma once
// The Mars overview's heads-up view: the prev / list / next bar, shown at the first hotspot and
// following the sequence, and the list of every hotspot's title.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/GameplayView.h"

class SpotsListPanel;
class UISpotsNavigation;

namespace Tenvar {

class ARMarsOverviewLevelController;

class MarsOverviewGameplayView final : public GameplayView {
public:
    using GameplayView::Show;

    // Scene data.
    Rv::Ref<UISpotsNavigation> _spotsNavigation;
    Rv::Ref<SpotsListPanel> _spotsListPanel;

    void Initialize() override;
    void Input_OnEscapePressed() override;

    void OnNavigationNextClick();
    void OnNavigationPrevClick();
    void OnNavigationListClick();
    void OnSpotsListItemClick(int id);
    [[nodiscard]] static std::string GetHotspotTitle(std::string_view spotType);

private:
    void OnSpotChange(int spotID);

    Rv::Ref<ARMarsOverviewLevelController> _levelController;
    Rv::ScopedConnection _spotChangeConnection;
};

}  // namespace Tenvar
