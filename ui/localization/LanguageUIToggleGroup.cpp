/*
 * On each enable, clears the buttons and then selects the one at the current language's index;
 * without localization none stays selected.
 */
#include "ui/localization/LanguageUIToggleGroup.h"

#include "core/app/AppManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/widgets/UIToggleButton.h"

void LanguageUIToggleGroup::OnEnable() {
    for (const Rv::Ref<UIToggleButton>& b : _buttons)
        if (b) b->SetSelected(false);
    const auto* localization = Tenvar::Engine::AppManager::Localization();
    if (!localization) return;
    // A negative value would become a huge index and fail the range check.
    const auto index = static_cast<size_t>(localization->CurrentLanguage());
    if (index < _buttons.size())
        if (UIToggleButton* b = _buttons[index].Get()) b->SetSelected(true);
}
