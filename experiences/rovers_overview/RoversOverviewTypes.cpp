/*
 * Looks up display texts through the app's localization and, while there is none, falls back to
 * text that still names the rover type and hotspot number or the plain key, so a caller gets
 * something to show either way.
 */
#include "experiences/rovers_overview/RoversOverviewTypes.h"

#include "core/app/AppManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"

namespace Tenvar {

std::string RoverHotspotTitle(std::string_view roverType, int id) {
    const auto* localization = Engine::AppManager::Localization();
    return localization ? localization->GetRoverHotspotTitle(roverType, id)
                        : "ROVER_HOTSPOT_TITLE_" + std::string(roverType) + "_" + std::to_string(id);
}

std::string RoverHotspotDescription(std::string_view roverType, int id) {
    const auto* localization = Engine::AppManager::Localization();
    return localization ? localization->GetRoverHotspotDescription(roverType, id)
                        : "ROVER_HOTSPOT_DESC_" + std::string(roverType) + "_" + std::to_string(id);
}

std::string RoversText(std::string_view key) {
    const auto* localization = Engine::AppManager::Localization();
    return localization ? localization->Get(key, false) : std::string(key);
}

// Perseverance, Opportunity and Sojourner have group keys of their own, and other types fall back
// to their enum name. The result is a key, which still has to go through RoversText.
std::string_view RoverGroupKey(RoverType type) noexcept {
    switch (type) {
        case RoverType::PERSEVERANCE: return "PERSEVERANCE_AND_CURIOSITY";
        case RoverType::OPPORTUNITY: return "OPPORTUNITY_AND_SPIRIT";
        case RoverType::SOJOURNER: return "SOJOURNER";
        default: return EnumName(type);
    }
}

}  // namespace Tenvar
