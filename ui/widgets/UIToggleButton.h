#pragma once
// A button that stays selected or deselected, alone or in a group that keeps at most one selected.
#include "ui/widgets/UIButton.h"

class UIToggleGroup;

class UIToggleButton : public UIButton {
public:
    // Scene data.
    Rv::Ref<UIElement> _selectedGraphic;
    Rv::Ref<UIElement> _deselectedGraphic;
    Rv::Ref<UIText> _selectedText;
    Rv::Ref<UIText> _deselectedText;
    bool _allowDeselect = true;
    Rv::Event<bool> _stateChangeEvent;  ///< scene-bound

    Rv::Event<UIToggleButton&> onToggleSelected;
    Rv::Event<UIToggleButton&> onToggleDeselected;
    int Index = 0;  ///< the button's place in its group or bar

    void Initialize() override;
    virtual void SetSelected(bool v);
    [[nodiscard]] bool IsSelected() const noexcept { return _isSelected; }
    void TogglePressed();
    void SetTexts(const std::string& text);
    [[nodiscard]] UIToggleGroup* Group() const noexcept { return _group.Get(); }
    /// Set once; later calls are ignored.
    void SetGroup(UIToggleGroup* group);

private:
    Rv::Ref<UIToggleGroup> _group;
    bool _groupSet = false;
    bool _isSelected = false;
    Rv::ScopedConnection _pressedConnection;
};
