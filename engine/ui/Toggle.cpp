/*
 * Keeps a switch's state and its group membership in step: enabling or SetGroup registers it,
 * disabling unregisters it, and a change made through Set passes the registered group before its
 * own listeners hear of it. _registeredGroup remembers where it registered, so a later change of
 * the public group field cannot misdirect the unregistering.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace Rv {

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) {
        g->RegisterToggle(*this);
        _registeredGroup = g;
        if (_isOn) g->NotifyToggleOn(*this, false);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = _registeredGroup.Get()) g->UnregisterToggle(*this);
    _registeredGroup.Reset();
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = _registeredGroup.Get()) old->UnregisterToggle(*this);
    _registeredGroup.Reset();
    group = newGroup;
    if (newGroup && IsActiveAndEnabled()) {
        newGroup->RegisterToggle(*this);
        _registeredGroup = newGroup;
        if (_isOn) newGroup->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    const bool before = _isOn;
    _isOn = value;
    if (ToggleGroup* g = _registeredGroup.Get(); g && g->IsActiveAndEnabled()) {
        // The last toggle on in a group that must keep one stays on.
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            _isOn = true;
            g->NotifyToggleOn(*this, sendCallback);
        }
    }
    // When the group forces the last toggle back on, before and _isOn are both true, so nothing is
    // raised.
    if (sendCallback && _isOn != before) onValueChanged.Raise(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

}  // namespace Rv
