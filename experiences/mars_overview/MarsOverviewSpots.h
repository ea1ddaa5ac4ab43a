#pragma once
// The Mars overview's hotspot sequence: exactly one spot shows at a time; showing one glides the
// planet into its pose (through the spot's animator) and, a second later, opens its tooltips.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Tenvar {

class MarsOverviewSpotAnimator;
class MarsOverviewTooltip;

class MarsOverviewSpot : public Rv::Component {
public:
    // Scene data.
    Rv::Ref<MarsOverviewSpotAnimator> _animator;  ///< optional
    std::vector<Rv::Ref<MarsOverviewTooltip>> _tooltips;

    void Show();
    void Hide();
    void ShowTooltips();
    void SetTooltipDescriptions();
    [[nodiscard]] bool IsVisible() const noexcept { return _isVisible; }

private:
    bool _isVisible = false;
    Rv::RoutineHandle _tooltipsRoutine;
};

class MarsOverviewSpots : public Rv::Component {
public:
    Rv::Event<int> onSpotChange;
    std::vector<Rv::Ref<MarsOverviewSpot>> _spots;  ///< scene data, in the order of the spot types

    /// Ignores an index outside the list and the spot already shown.
    void ShowSpot(int spotID);
    void HideAll();
    [[nodiscard]] bool NextSpotExist() const noexcept;
    [[nodiscard]] bool PrevSpotExist() const noexcept;
    /// The index of the shown spot, 0 before any.
    [[nodiscard]] int GetCurrentSpotID() const noexcept { return _currentSpotID; }
    [[nodiscard]] MarsOverviewSpot* CurrentSpot() const noexcept { return _currentSpot.Get(); }
    void FocusOnNextSpot();
    void FocusOnPrevSpot();
    [[nodiscard]] int GetSpotsLength() const noexcept { return static_cast<int>(_spots.size()); }

protected:
    void Start() override;

private:
    Rv::Ref<MarsOverviewSpot> _currentSpot;
    int _currentSpotID = 0;
    Rv::RoutineHandle _firstSpotRoutine;
};

}  // namespace Tenvar
