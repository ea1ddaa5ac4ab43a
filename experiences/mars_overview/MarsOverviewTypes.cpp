/*
 * Maps hotspot list positions to types, types to names, and names or description ids to display
 * texts. The names from EnumName also become part of the title keys, so renaming one changes which
 * title is looked up.
 */
#include "experiences/mars_overview/MarsOverviewTypes.h"

#include "core/app/AppManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"

namespace Tenvar {

std::string_view EnumName(MarsOverviewSpotType type) noexcept {
    switch (type) {
        case MarsOverviewSpotType::NONE: return "NONE";
        case MarsOverviewSpotType::IN_NUMBERS: return "IN_NUMBERS";
        case MarsOverviewSpotType::VS_EARTH: return "VS_EARTH";
        case MarsOverviewSpotType::CROSS_SECTION: return "CROSS_SECTION";
        case MarsOverviewSpotType::ATMOSPHERE: return "ATMOSPHERE";
        case MarsOverviewSpotType::POLES: return "POLES";
        case MarsOverviewSpotType::ARES_VALLIS: return "ARES_VALLIS";
        case MarsOverviewSpotType::OLYMPUS_MONS: return "OLYMPUS_MONS";
        case MarsOverviewSpotType::VALLES_MARINERIS: return "VALLES_MARINERIS";
        case MarsOverviewSpotType::MOONS: return "MOONS";
        case MarsOverviewSpotType::LANDING_SITES: return "LANDING_SITES";
        case MarsOverviewSpotType::WATER_ON_MARS: return "WATER_ON_MARS";
    }
    // Reached by a value cast from outside the enumerators; the result is then an empty view.
    return {};
}

MarsOverviewSpotType MarsOverviewSpotTypeAt(int index) noexcept {
    if (index < 0 || index >= kMarsOverviewSpotCount) return MarsOverviewSpotType::NONE;
    // The cast relies on the types being numbered 1 to 11 without gaps: index 0 gives IN_NUMBERS
    // and index 10 gives WATER_ON_MARS.
    return static_cast<MarsOverviewSpotType>(index + 1);
}

std::string MarsOverviewTitle(std::string_view spotType) {
    const auto* localization = Engine::AppManager::Localization();
    // Without a localization the key itself is the text, for example
    // MARS_OVERVIEW_HOTSPOT_TITLE_MOONS.
    return localization ? localization->GetMarsOverviewTitle(spotType)
                        : "MARS_OVERVIEW_HOTSPOT_TITLE_" + std::string(spotType);
}

std::string MarsOverviewDescription(int id) {
    const auto* localization = Engine::AppManager::Localization();
    return localization ? localization->GetMarsOverviewDescription(id)
                        : "MARS_OVERVIEW_HOTSPOT_DESC_" + std::to_string(id);
}

}  // namespace Tenvar
