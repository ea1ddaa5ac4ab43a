#pragma once
// Keeps at most one of its toggle buttons selected.
#include <vector>

#include "engine/core/Event.h"
#include "ui/views/UIElement.h"

namespace Rv {
class LayoutGroup;
}
class UIToggleButton;

class UIToggleGroup : public UIElement {
public:
    Rv::Event<UIToggleButton&> onStateChanged;  ///< scene-bound
    Rv::Ref<Rv::LayoutGroup> layoutGroup;       ///< scene data, optional
    std::vector<Rv::Ref<UIToggleButton>> toggleButtons;

    void RegisterGroupButton(UIToggleButton& button);
    /// Deselects every other button; then, when the scene listens, relays out and tells it.
    void OnGroupButtonStateChange(UIToggleButton& caller);
    /// Out-of-range indices are logged and ignored.
    void SelectButton(int index);
    void DeselectAll();
};
