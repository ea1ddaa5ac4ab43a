#pragma once
// The rovers overviews' localized texts.
#include <string>
#include <string_view>

#include "experiences/mars_landing/LandingTypes.h"

namespace Tenvar {

/// "ROVER_HOTSPOT_TITLE_<type>_<id>", localized (the key itself without a localization).
[[nodiscard]] std::string RoverHotspotTitle(std::string_view roverType, int id);
/// "ROVER_HOTSPOT_DESC_<type>_<id>", localized.
[[nodiscard]] std::string RoverHotspotDescription(std::string_view roverType, int id);
/// Any key, localized (the key itself without a localization).
[[nodiscard]] std::string RoversText(std::string_view key);
/// The group a rover belongs to in the headers: PERSEVERANCE_AND_CURIOSITY, OPPORTUNITY_AND_SPIRIT,
/// SOJOURNER, or the type's own name.
[[nodiscard]] std::string_view RoverGroupKey(RoverType type) noexcept;

}  // namespace Tenvar
