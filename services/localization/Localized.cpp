/*
 * Asks the hub for the localization service on each call; when there is none, the label's name or
 * the key comes back as given, without upper-casing.
 */
#include "services/localization/Localized.h"

#include "core/app/AppManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"

namespace Tenvar {

std::string Localized(LocalizationLabelType label) {
    const auto* localization = Engine::AppManager::Localization();
    return localization ? localization->Get(label) : std::string(EnumName(label));
}

std::string Localized(std::string_view key, bool convertToUpper) {
    const auto* localization = Engine::AppManager::Localization();
    return localization ? localization->Get(key, convertToUpper) : std::string(key);
}

}  // namespace Tenvar
