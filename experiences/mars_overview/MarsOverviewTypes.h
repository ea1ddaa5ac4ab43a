#pragma once
// The Mars overview's hotspots, in the order the scene lists them, and their localized texts.
#include <string>
#include <string_view>

namespace Tenvar {

enum class MarsOverviewSpotType : int {
    NONE = 0,
    IN_NUMBERS = 1,
    VS_EARTH = 2,
    CROSS_SECTION = 3,
    ATMOSPHERE = 4,
    POLES = 5,
    ARES_VALLIS = 6,
    OLYMPUS_MONS = 7,
    VALLES_MARINERIS = 8,
    MOONS = 9,
    LANDING_SITES = 10,
    WATER_ON_MARS = 11,
};

inline constexpr int kMarsOverviewSpotCount = 11;

[[nodiscard]] std::string_view EnumName(MarsOverviewSpotType type) noexcept;
/// The type of the spot at `index` of the scene's list (index + 1); NONE outside the list.
[[nodiscard]] MarsOverviewSpotType MarsOverviewSpotTypeAt(int index) noexcept;

/// "MARS_OVERVIEW_HOTSPOT_TITLE_<type name>", localized (the key itself without a localization).
[[nodiscard]] std::string MarsOverviewTitle(std::string_view spotType);
/// "MARS_OVERVIEW_HOTSPOT_DESC_<id>", localized.
[[nodiscard]] std::string MarsOverviewDescription(int id);

}  // namespace Tenvar
