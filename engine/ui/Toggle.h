#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Rv {

class ToggleGroup;

/// An on/off switch flipped by a click; in a group, turning one on turns the others off.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    /// Scene data: the group it joins when enabled. At run time use SetGroup.
    Ref<ToggleGroup> group;

    [[nodiscard]] bool IsOn() const noexcept { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    /// Also the way to give the starting state in an AddComponent init.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);

    bool _isOn = false;
    Ref<ToggleGroup> _registeredGroup;
};

}  // namespace Rv
