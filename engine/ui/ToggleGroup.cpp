/*
 * Holds references to toggles and enforces exclusivity among them, writing their _isOn directly as
 * a friend. A toggle that turns on calls NotifyToggleOn, which switches the others off. References
 * to destroyed toggles are skipped when read and erased when a toggle registers or unregisters or
 * the state is checked.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Rv {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(_toggles.begin(), _toggles.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; }))
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    const std::vector<Ref<Toggle>> toggles = _toggles;  // callbacks may register or unregister
    for (const auto& t : toggles) {
        Toggle* other = t.Get();
        if (!other || other == &toggle || !other->_isOn) continue;
        other->_isOn = false;
        if (sendCallback) other->onValueChanged.Raise(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : _toggles)
        if (t && t->IsOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // While this is false, Toggle::Set would turn the last one back on; the previous value is
    // restored afterwards.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->Set(false, sendCallback);
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) _toggles.front()->SetIsOn(true);
    const std::vector<Toggle*> on = ActiveToggles();
    // With several on, the first in registration order stays on and the others turn off.
    if (on.size() > 1) NotifyToggleOn(*on.front());
}

}  // namespace Rv
