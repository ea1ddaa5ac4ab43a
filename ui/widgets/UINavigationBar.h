#pragma once
// A bar of toggle buttons with a default selection.
#include <vector>

#include "ui/views/UIAnimatedElement.h"

class UIToggleButton;
class UIToggleGroup;

class UINavigationBar : public UIAnimatedElement {
public:
    // Scene data.
    Rv::Ref<UIToggleButton> _defaultSelectedButton;
    std::vector<Rv::Ref<UIToggleButton>> _buttons;
    Rv::Ref<UIToggleGroup> _group;

    void SelectDefaultButton();
    /// Out-of-range indices are logged and ignored.
    void SelectButton(int index);
    void DeselectAll();
};
