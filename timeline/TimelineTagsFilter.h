/*
 * Declares a tab row whose buttons, masks and labels are matched by position.
 */
#pragma once
#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "ui/views/UIAnimatedElement.h"

class UIText;
class UIToggleButton;

/// The three filter tabs over the timeline: All, Experiences, Videos.
class TimelineTagsFilter : public UIAnimatedElement {
public:
    // Must stay in the same order as kLabels: button 1 shows EXPERIENCES and sets 2097152.
    static constexpr std::array<int, 3> kMasks = {-1, 2097152, 8};
    static constexpr std::array<const char*, 3> kLabels = {"ALL", "EXPERIENCES", "VIDEOS"};

    std::vector<Rv::Ref<UIToggleButton>> _buttons;  ///< scene data, three
    Rv::Ref<UIText> _filtersHeader;                 ///< scene data

    void Initialize() override;
    void OnToggleSelected(UIToggleButton& btn);

protected:
    void AddEvents() override;
    void RemoveEvents() override;

private:
    void RefreshTexts();

    // Refilled by AddEvents and emptied by RemoveEvents, unlike the language connection made in
    // Initialize.
    std::vector<Rv::ScopedConnection> _buttonConnections;
    Rv::ScopedConnection _languageConnection;
};
