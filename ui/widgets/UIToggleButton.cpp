/*
 * Adds a lasting selected state to a button. A press reaches TogglePressed, which calls
 * SetSelected; that swaps graphics and texts, reports a selection to the group and raises the
 * state event. The group answers by deselecting the other buttons through the same method.
 */
#include "ui/widgets/UIToggleButton.h"

#include "engine/core/GameObject.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UIToggleGroup.h"

void UIToggleButton::Initialize() {
    if (UIToggleGroup* group = _group.Get()) group->RegisterGroupButton(*this);
    // Reassigning keeps one subscription however often this runs.
    _pressedConnection = onButtonPressed.Subscribe([this] { TogglePressed(); }, *this);
    UIButton::Initialize();
}

void UIToggleButton::SetGroup(UIToggleGroup* group) {
    // Even a null group uses up the single call. A group given before Initialize is registered
    // there instead.
    if (_groupSet) return;
    _groupSet = true;
    _group = Rv::Ref<UIToggleGroup>(group);
    if (group && IsInitialized()) group->RegisterGroupButton(*this);
}

void UIToggleButton::SetSelected(bool v) {
    if (!IsInitialized()) Initialize();
    _isSelected = v;
    UIElement* on = (v ? _selectedGraphic : _deselectedGraphic).Get();
    UIElement* off = (v ? _deselectedGraphic : _selectedGraphic).Get();
    if (on) on->Show();
    // Hidden, not only switched off: a later Show must bring it back.
    if (off) off->Hide();
    UIText* textOn = (v ? _selectedText : _deselectedText).Get();
    UIText* textOff = (v ? _deselectedText : _selectedText).Get();
    if (textOn) textOn->Show();
    if (textOff) textOff->Hide();
    // Only selecting is reported, so the deselections the group makes in reply do not call it
    // again.
    if (v)
        if (UIToggleGroup* group = _group.Get()) group->OnGroupButtonStateChange(*this);
    _stateChangeEvent.Raise(v);
}

void UIToggleButton::TogglePressed() {
    // Only a button without a group can be pressed off. In a group, pressing the selected button
    // selects it again and raises the events again.
    if (!_group && _isSelected && _allowDeselect) {
        SetSelected(false);
        onToggleDeselected.Raise(*this);
        return;
    }
    SetSelected(true);
    onToggleSelected.Raise(*this);
}

void UIToggleButton::SetTexts(const std::string& text) {
    if (_selectedText) _selectedText->SetText(text);
    if (_deselectedText) _deselectedText->SetText(text);
}
