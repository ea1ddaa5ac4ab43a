#pragma once
// Where the chosen language is kept between runs. The app's composition wires it to the save
// manager; the localization layer knows only these two calls.
#include <functional>

#include "services/localization/SupportedLanguage.h"

namespace Tenvar {

struct LanguageStore {
    /// The saved choice; `none` when nothing was chosen yet or there is no save. May be empty.
    std::function<SupportedLanguage()> load;
    /// Keeps a new choice. May be empty.
    std::function<void(SupportedLanguage)> save;
};

}  // namespace Tenvar
