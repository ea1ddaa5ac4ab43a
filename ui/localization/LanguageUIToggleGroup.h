#pragma once
// The language buttons of the menu: shows which language is selected.
#include <vector>

#include "ui/widgets/UIToggleGroup.h"

class LanguageUIToggleGroup : public UIToggleGroup {
public:
    /// Scene data, indexed by language value (index 0 may be empty; 1 is English, and so on).
    std::vector<Rv::Ref<UIToggleButton>> _buttons;

protected:
    void OnEnable() override;
};
