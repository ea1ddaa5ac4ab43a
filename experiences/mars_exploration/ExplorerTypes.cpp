/*
 * Turns the fail reasons and dialog types of the Mars exploration into their names, and a name
 * into the text for the user. It works in two steps: an EnumName overload gives the enumerator's
 * spelling, and MarsExplorerMessage looks a text up by such a name. The lookup sees only the name,
 * so one function serves both enums. Nothing is stored here; the localization service is fetched
 * anew on each call, so a text requested while there is none comes back as its key.
 */
#include "experiences/mars_exploration/ExplorerTypes.h"

#include <string>

#include "core/app/AppManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"

namespace Tenvar {

// The views point at string literals, so callers may keep them for as long as they like. The
// switch has no default on purpose of coverage: compilers that check enum switches can then report
// a new value that has no case.
std::string_view EnumName(MarsExploreFailType t) noexcept {
    switch (t) {
        case MarsExploreFailType::NONE: return "NONE";
        case MarsExploreFailType::ROVER_HP_FAIL: return "ROVER_HP_FAIL";
        case MarsExploreFailType::CRATER_ENTER_FAIL: return "CRATER_ENTER_FAIL";
        case MarsExploreFailType::BIG_ROCK_FAIL: return "BIG_ROCK_FAIL";
        case MarsExploreFailType::DEEP_SAND_FAIL: return "DEEP_SAND_FAIL";
        case MarsExploreFailType::INGENUITY_CRASH_ROVER_FAIL: return "INGENUITY_CRASH_ROVER_FAIL";
    }
    // Reached only by a number outside the enum, such as a bad cast from an integer; the result is
    // an empty view.
    return {};
}

// The spelling of each string matters, "BEGINING_INFO" included, because it becomes part of the
// localization key; a respelled string looks up a different entry. NONE exists in both enums and
// gives the same name, hence the same key, from either overload.
std::string_view EnumName(MarsExplorerDialogType t) noexcept {
    switch (t) {
        case MarsExplorerDialogType::NONE: return "NONE";
        case MarsExplorerDialogType::BEGINING_INFO: return "BEGINING_INFO";
        case MarsExplorerDialogType::ROCKS_COLLISION_INFO: return "ROCKS_COLLISION_INFO";
        case MarsExplorerDialogType::ROVER_SAFE_AREA_INFO: return "ROVER_SAFE_AREA_INFO";
        case MarsExplorerDialogType::SAND_ENTER_INFO: return "SAND_ENTER_INFO";
        case MarsExplorerDialogType::CRATER_ENTER_INFO: return "CRATER_ENTER_INFO";
        case MarsExplorerDialogType::CACHING_SAMPLES_0: return "CACHING_SAMPLES_0";
        case MarsExplorerDialogType::CACHING_SAMPLES_1: return "CACHING_SAMPLES_1";
        case MarsExplorerDialogType::CACHING_SAMPLES_2: return "CACHING_SAMPLES_2";
        case MarsExplorerDialogType::SOUND_RECORDER_INFO: return "SOUND_RECORDER_INFO";
        case MarsExplorerDialogType::PANORAMA_INFO: return "PANORAMA_INFO";
        case MarsExplorerDialogType::SUCCESS_INFO: return "SUCCESS_INFO";
        case MarsExplorerDialogType::SOUND_RECORDER_TITLE: return "SOUND_RECORDER_TITLE";
        case MarsExplorerDialogType::PANORAMA_TITLE: return "PANORAMA_TITLE";
        case MarsExplorerDialogType::WEATHER_TITLE: return "WEATHER_TITLE";
        case MarsExplorerDialogType::WEATHER_INFO: return "WEATHER_INFO";
        case MarsExplorerDialogType::CALM_READINGS: return "CALM_READINGS";
        case MarsExplorerDialogType::DUST_DEVIL_READINGS: return "DUST_DEVIL_READINGS";
        case MarsExplorerDialogType::TEMPERATURE: return "TEMPERATURE";
        case MarsExplorerDialogType::WIND_SPEED: return "WIND_SPEED";
        case MarsExplorerDialogType::RELATIVE_HUMIDITY: return "RELATIVE_HUMIDITY";
        case MarsExplorerDialogType::PRESSURE: return "PRESSURE";
        case MarsExplorerDialogType::DUST: return "DUST";
        case MarsExplorerDialogType::TEMPERATURE_VALUE: return "TEMPERATURE_VALUE";
        case MarsExplorerDialogType::WIND_SPEED_VALUE: return "WIND_SPEED_VALUE";
        case MarsExplorerDialogType::RELATIVE_HUMIDITY_VALUE: return "RELATIVE_HUMIDITY_VALUE";
        case MarsExplorerDialogType::PRESSURE_VALUE: return "PRESSURE_VALUE";
        case MarsExplorerDialogType::DUST_VALUE: return "DUST_VALUE";
        case MarsExplorerDialogType::ROVER_HP_INFO: return "ROVER_HP_INFO";
        case MarsExplorerDialogType::SUPERCAM_DESTINATION_TIP: return "SUPERCAM_DESTINATION_TIP";
        case MarsExplorerDialogType::SAMPLE_DESTINATION_TIP: return "SAMPLE_DESTINATION_TIP";
        case MarsExplorerDialogType::SOUND_DESTINATION_TIP: return "SOUND_DESTINATION_TIP";
        case MarsExplorerDialogType::CAPTURE_DESTINATION_TIP: return "CAPTURE_DESTINATION_TIP";
        case MarsExplorerDialogType::WEATHER_DESTINATION_TIP: return "WEATHER_DESTINATION_TIP";
        case MarsExplorerDialogType::INGENUITY_SPAWN_DESTINATION_TIP: return "INGENUITY_SPAWN_DESTINATION_TIP";
        case MarsExplorerDialogType::INGENUITY_CHARGING_TIP: return "INGENUITY_CHARGING_TIP";
        case MarsExplorerDialogType::INGENUITY_SCAN_TIP: return "INGENUITY_SCAN_TIP";
        case MarsExplorerDialogType::SEND_DATA_DESTINATION_TIP: return "SEND_DATA_DESTINATION_TIP";
        case MarsExplorerDialogType::INGENUITY_SCAN_DESTINATION_TIP: return "INGENUITY_SCAN_DESTINATION_TIP";
        case MarsExplorerDialogType::INGENUITY_SCAN_COMPLETE_TIP: return "INGENUITY_SCAN_COMPLETE_TIP";
    }
    // As in the other overload, a value outside the enum ends here with an empty view.
    return {};
}

// Without localization, "SUCCESS_INFO" gives "MARS_EXPLORER_MSG_SUCCESS_INFO", and an empty name
// gives the prefix alone.
std::string MarsExplorerMessage(std::string_view name) {
    const auto* localization = Engine::AppManager::Localization();
    // The view is copied into a std::string first, as a literal and a string_view cannot be joined
    // with + directly.
    return localization ? localization->GetMarsExplorerMessage(name) : "MARS_EXPLORER_MSG_" + std::string(name);
}

}  // namespace Tenvar
