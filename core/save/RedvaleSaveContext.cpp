/*
 * Stores the app's integer fields as JSON members beside the generic entries, which the base class
 * writes and reads first in the same object.
 */
#include "core/save/RedvaleSaveContext.h"

#include <nlohmann/json.hpp>

namespace Tenvar::Engine {

void RedvaleSaveContext::WriteJson(SaveSystem::Json& out) const {
    BasicSaveContext::WriteJson(out);
    out["selectedLanguage"] = selectedLanguage;
    out["defaultInt"] = defaultInt;
    out["arPlaysCount"] = arPlaysCount;
    out["landerFailsCount"] = landerFailsCount;
    out["skyreachFailsCount"] = skyreachFailsCount;
}

void RedvaleSaveContext::ReadJson(const SaveSystem::Json& in, std::vector<std::string>& problems) {
    BasicSaveContext::ReadJson(in, problems);
    // Each pair holds a pointer to a field, so the read lands in this object. An unusable member
    // adds its problem line and the loop goes on.
    for (auto [name, field] : {std::pair{"selectedLanguage", &selectedLanguage}, std::pair{"defaultInt", &defaultInt},
                               std::pair{"arPlaysCount", &arPlaysCount},
                               std::pair{"landerFailsCount", &landerFailsCount},
                               std::pair{"skyreachFailsCount", &skyreachFailsCount}})
        SaveSystem::ReadIntMember(in, name, *field, problems);
}

}  // namespace Tenvar::Engine
