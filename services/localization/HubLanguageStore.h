#pragma once
#include "services/localization/LanguageStore.h"

namespace Tenvar {

/// The chosen language kept in the hub's save manager (AppManager::Save()). Each call asks the hub
/// again, so the store never holds on to the save component; without a save, nothing is saved
/// and nothing is found.
[[nodiscard]] LanguageStore HubLanguageStore();

}  // namespace Tenvar
