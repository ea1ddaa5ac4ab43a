/*
 * Builds a pair of callbacks that move the chosen language in and out of the hub's save manager as
 * a plain integer.
 */
#include "services/localization/HubLanguageStore.h"

#include "core/app/AppManager.h"
#include "core/save/RedvaleSaveManager.h"

namespace Tenvar {

LanguageStore HubLanguageStore() {
    return {.load =
                [] {
                    const Engine::RedvaleSaveManager* save = Engine::AppManager::Save();
                    // The stored number is cast without a range check; LocalizationManager tests
                    // it with IsKnownLanguage before use.
                    return save ? static_cast<SupportedLanguage>(save->SelectedLanguage())
                                : SupportedLanguage::none;
                },
            .save =
                [](SupportedLanguage language) {
                    if (Engine::RedvaleSaveManager* save = Engine::AppManager::Save())
                        save->SetSelectedLanguage(static_cast<int>(language));
                }};
}

}  // namespace Tenvar
