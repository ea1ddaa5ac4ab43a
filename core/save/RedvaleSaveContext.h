#pragma once
// The app's saved state: the generic entries (unlocked videos, tutorial and tip marks, a time
// stamp) plus a few counters.
#include <string>
#include <vector>

#include "core/save/SaveContext.h"

namespace Tenvar::Engine {

struct RedvaleSaveContext : SaveSystem::BasicSaveContext {
    int selectedLanguage = 0;  ///< a SupportedLanguage value; 0 = none chosen yet
    int defaultInt = 0;        ///< a spare stored integer
    int arPlaysCount = 0;
    int landerFailsCount = 0;
    int skyreachFailsCount = 0;

    void WriteJson(SaveSystem::Json& out) const;
    void ReadJson(const SaveSystem::Json& in, std::vector<std::string>& problems);
};

}  // namespace Tenvar::Engine
