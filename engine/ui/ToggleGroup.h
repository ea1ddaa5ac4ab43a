#pragma once
// Keeps at most one of its toggles on; without `allowSwitchOff`, exactly one once any is on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rv {

class Toggle;

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// Turns every other toggle off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    /// Turns all off, even without `allowSwitchOff`.
    void SetAllTogglesOff(bool sendCallback = true);
    /// Without `allowSwitchOff`: turns the first toggle on when none is, and keeps only one on.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Rv
