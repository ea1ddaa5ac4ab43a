/*
 * Keeps at most one of its registered buttons selected. A button reports its selection through
 * OnGroupButtonStateChange, which deselects the rest, rebuilds the layout and then tells the
 * subscribers.
 */
#include "ui/widgets/UIToggleGroup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIToggleButton.h"

void UIToggleGroup::RegisterGroupButton(UIToggleButton& button) {
    const Rv::Ref<UIToggleButton> ref(&button);
    // Buttons may register more than once, as each Initialize does so; a duplicate would be
    // deselected twice.
    if (std::find(toggleButtons.begin(), toggleButtons.end(), ref) == toggleButtons.end())
        toggleButtons.push_back(ref);
}

void UIToggleGroup::OnGroupButtonStateChange(UIToggleButton& caller) {
    // A snapshot: deselecting may run scene code that changes the list.
    const std::vector<Rv::Ref<UIToggleButton>> buttons = toggleButtons;
    for (const Rv::Ref<UIToggleButton>& b : buttons)
        if (b && b.Get() != &caller) b->SetSelected(false);
    // Without subscribers the layout rebuild is skipped too.
    if (!onStateChanged.HasSubscribers()) return;
    // Rebuilt before the event, so handlers can read sizes that match the new selection.
    if (layoutGroup)
        Rv::LayoutRebuilder::ForceRebuildLayoutImmediate(Rv::RectTransform::Of(layoutGroup->GetGameObject()));
    onStateChanged.Raise(caller);
}

void UIToggleGroup::SelectButton(int index) {
    if (index < 0 || index >= static_cast<int>(toggleButtons.size())) {
        Rv::Debug::LogWarning(Rv::Str("[UIToggleGroup] no button at index ", index));
        return;
    }
    if (UIToggleButton* b = toggleButtons[static_cast<size_t>(index)].Get()) b->SetSelected(true);
}

// Leaves nothing selected and does not raise onStateChanged, which only follows a selection.
void UIToggleGroup::DeselectAll() {
    const std::vector<Rv::Ref<UIToggleButton>> buttons = toggleButtons;
    for (const Rv::Ref<UIToggleButton>& b : buttons)
        if (b) b->SetSelected(false);
}
