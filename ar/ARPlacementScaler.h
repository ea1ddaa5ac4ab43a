#pragma once
// The row of preset scale buttons on the placement screen: keeps the button of the current scale
// selected. The buttons themselves belong to the UI layer, reached through two hooks the
// placement view wires to its toggle group.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace Tenvar {

class ARLevelController;

class ARPlacementScaler final : public Rv::Component {
public:
    int _defaultSelectedID = 0;  ///< scene data, not consulted
    /// The normalized scale (1 / scale) each button stands for, index-aligned with the buttons.
    std::vector<float> _scales;
    float _normalizedScaleCache = -1.0f;

    /// Toggle-group hooks: deselect every button; select button i.
    std::function<void()> deselectAll;
    std::function<void(int)> selectButton;

    /// Called when the element's animated show has finished.
    void OnShown();
    /// Called when the element hides; the per-frame follow stops.
    void OnHidden() noexcept { _shown = false; }
    /// The button selected last, or -1 when none matched.
    [[nodiscard]] int SelectedIndex() const noexcept { return _selected; }

protected:
    void Update() override;

private:
    void SelectMatchingButton();

    Rv::Ref<ARLevelController> _aRLevelController;
    int _selected = -1;
    bool _shown = false;
};

}  // namespace Tenvar
