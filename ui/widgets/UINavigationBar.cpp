/*
 * Selects or deselects the bar's toggle buttons; the bar stores no selection itself, as each
 * button holds its own state.
 */
#include "ui/widgets/UINavigationBar.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "ui/widgets/UIToggleButton.h"

void UINavigationBar::SelectDefaultButton() {
    if (_defaultSelectedButton) _defaultSelectedButton->SetSelected(true);
}

void UINavigationBar::SelectButton(int index) {
    if (index < 0 || index >= static_cast<int>(_buttons.size())) {
        Rv::Debug::LogWarning(Rv::Str("[UINavigationBar] no button at index ", index));
        return;
    }
    if (UIToggleButton* b = _buttons[static_cast<size_t>(index)].Get()) b->SetSelected(true);
}

void UINavigationBar::DeselectAll() {
    // A copy, because SetSelected raises events whose handlers may change _buttons during the
    // loop.
    const std::vector<Rv::Ref<UIToggleButton>> buttons = _buttons;
    for (const Rv::Ref<UIToggleButton>& b : buttons)
        if (b) b->SetSelected(false);
}
