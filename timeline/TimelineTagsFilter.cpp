/*
 * Keeps a row of tabs in step with the content manager's timeline mask. Initialize numbers the
 * tabs and selects the one matching the current mask; a toggle then travels through
 * OnToggleSelected to the manager, and the other tabs are cleared. Labels are refreshed again on
 * each language change.
 */
#include "timeline/TimelineTagsFilter.h"

#include "core/app/AppManager.h"
#include "services/content/ContentManager.h"
#include "services/localization/Localized.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UIToggleButton.h"

using Tenvar::Engine::AppManager;

void TimelineTagsFilter::Initialize() {
    UIAnimatedElement::Initialize();
    const auto* content = AppManager::Content();
    // Without a content manager the mask falls back to -1, which selects tab 0.
    const int mask = content ? content->TimelineFilterMask() : -1;
    for (size_t i = 0; i < _buttons.size(); ++i) {
        if (!_buttons[i]) continue;
        // The index is the slot in kMasks, so a null button still uses up its number.
        _buttons[i]->Index = static_cast<int>(i);
        _buttons[i]->SetSelected(i < kMasks.size() && kMasks[i] == mask);
    }
    RefreshTexts();
    if (auto* loc = AppManager::Localization())
        _languageConnection = loc->OnLanguageChange.Subscribe([this] { RefreshTexts(); }, *this);
}

void TimelineTagsFilter::RefreshTexts() {
    auto text = [](const char* key) { return Tenvar::Localized(key, true); };
    if (_filtersHeader) _filtersHeader->SetText(text("FILTERS"));
    for (size_t i = 0; i < _buttons.size() && i < kLabels.size(); ++i)
        if (_buttons[i]) _buttons[i]->SetTexts(text(kLabels[i]));
}

void TimelineTagsFilter::AddEvents() {
    UIAnimatedElement::AddEvents();
    // Dropping the old connections first keeps a repeated call from stacking handlers.
    _buttonConnections.clear();
    for (auto& button : _buttons)
        if (button)
            _buttonConnections.emplace_back(
                button->onToggleSelected.Subscribe([this](UIToggleButton& b) { OnToggleSelected(b); }, *this));
}

void TimelineTagsFilter::RemoveEvents() {
    _buttonConnections.clear();
    UIAnimatedElement::RemoveEvents();
}

void TimelineTagsFilter::OnToggleSelected(UIToggleButton& btn) {
    if (btn.Index < 0 || static_cast<size_t>(btn.Index) >= kMasks.size()) return;
    // The catalogue raises its change event only when the mask changes: the same tab again is a no-op.
    if (auto* content = AppManager::Content()) content->SetTimelineFilterMask(kMasks[static_cast<size_t>(btn.Index)]);
    for (auto& button : _buttons)
        if (button && button.Get() != &btn && button->IsSelected()) button->SetSelected(false);
    // Pressing the active tab may have switched it off; selecting it again keeps one tab lit.
    if (!btn.IsSelected()) btn.SetSelected(true);
}
