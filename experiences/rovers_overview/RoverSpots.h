#pragma once
// A rover's hotspots for the flat overview: for each, the camera's pose and scale, the parts that
// pulse while it is shown and the rover animation that goes with it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "experiences/mars_exploration/MachineController.h"

class MaterialHighlight;

namespace Rv {
class Transform;
}

namespace Tenvar {

struct RoverSpot {
    Rv::Ref<Rv::Transform> targetTransform;  ///< the camera's pose; its x scale is the camera's scale
    Rv::Ref<MaterialHighlight> partHighlight;  ///< optional
    std::vector<Rv::Ref<MaterialHighlight>> partHighlights;
    std::string animationName = "Idle";

    /// Activates each part and starts its pulse: the single one first, then the list.
    void ShowPart() const;
    /// Stops each pulse and deactivates the part, in the same order.
    void HidePart() const;
};

class RoverSpots final : public Rv::Component, public IMachineComponent {
public:
    std::vector<RoverSpot> _spots;  ///< scene data

    [[nodiscard]] MachineController* Owner() const override { return _owner.Get(); }
    /// Called by the rover: remembers it and hides every spot's parts.
    void Initialize(MachineController& owner) override;
    void Enable() noexcept { _isEnabled = true; }
    void Disable() noexcept { _isEnabled = false; }
    [[nodiscard]] bool IsEnabled() const noexcept { return _isEnabled; }
    [[nodiscard]] const std::vector<RoverSpot>& Spots() const noexcept { return _spots; }
    /// Spot `id`, or the first one for an id outside the list; nullptr without spots.
    [[nodiscard]] const RoverSpot* GetSpot(int id) const noexcept;

private:
    bool _isEnabled = false;
    Rv::Ref<MachineController> _owner;
};

}  // namespace Tenvar
