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

std::string RedvaleSaveContext::ReadJson(const SaveSystem::Json& in) {
    if (std::string error = BasicSaveContext::ReadJson(in); !error.empty()) return error;
    for (auto [name, field] : {std::pair{"selectedLanguage", &selectedLanguage}, std::pair{"defaultInt", &defaultInt},
                               std::pair{"arPlaysCount", &arPlaysCount},
                               std::pair{"landerFailsCount", &landerFailsCount},
                               std::pair{"skyreachFailsCount", &skyreachFailsCount}})
        if (std::string error = SaveSystem::ReadIntMember(in, name, *field); !error.empty()) return error;
    return {};
}

}  // namespace Tenvar::Engine
