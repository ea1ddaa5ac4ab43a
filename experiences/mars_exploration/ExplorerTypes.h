#pragma once
// The enums of the Mars exploration: why a mission failed, and the info texts and dialogs it
// shows. Each value's name is part of a localization key ("MARS_EXPLORER_MSG_" + name) and of
// the analytics ("fail_reason").
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Tenvar {

enum class MarsExploreFailType : int32_t {
    NONE = 0,
    ROVER_HP_FAIL = 1,
    CRATER_ENTER_FAIL = 2,
    BIG_ROCK_FAIL = 3,
    DEEP_SAND_FAIL = 4,
    INGENUITY_CRASH_ROVER_FAIL = 5,
};

enum class MarsExplorerDialogType : int32_t {
    NONE = 0,
    BEGINING_INFO = 1,
    ROCKS_COLLISION_INFO = 2,
    ROVER_SAFE_AREA_INFO = 3,
    SAND_ENTER_INFO = 4,
    CRATER_ENTER_INFO = 5,
    CACHING_SAMPLES_0 = 6,
    CACHING_SAMPLES_1 = 7,
    CACHING_SAMPLES_2 = 8,
    SOUND_RECORDER_INFO = 9,
    PANORAMA_INFO = 10,
    SUCCESS_INFO = 11,
    SOUND_RECORDER_TITLE = 12,
    PANORAMA_TITLE = 13,
    WEATHER_TITLE = 14,
    WEATHER_INFO = 15,
    CALM_READINGS = 16,
    DUST_DEVIL_READINGS = 17,
    TEMPERATURE = 18,
    WIND_SPEED = 19,
    RELATIVE_HUMIDITY = 20,
    PRESSURE = 21,
    DUST = 22,
    TEMPERATURE_VALUE = 23,
    WIND_SPEED_VALUE = 24,
    RELATIVE_HUMIDITY_VALUE = 25,
    PRESSURE_VALUE = 26,
    DUST_VALUE = 27,
    ROVER_HP_INFO = 28,
    SUPERCAM_DESTINATION_TIP = 29,
    SAMPLE_DESTINATION_TIP = 30,
    SOUND_DESTINATION_TIP = 31,
    CAPTURE_DESTINATION_TIP = 32,
    WEATHER_DESTINATION_TIP = 33,
    INGENUITY_SPAWN_DESTINATION_TIP = 34,
    INGENUITY_CHARGING_TIP = 35,
    INGENUITY_SCAN_TIP = 36,
    SEND_DATA_DESTINATION_TIP = 37,
    INGENUITY_SCAN_DESTINATION_TIP = 38,
    INGENUITY_SCAN_COMPLETE_TIP = 39,
};

/// The highest value of `MarsExplorerDialogType`, for tables over every text.
inline constexpr int32_t kLastMarsExplorerDialogType = 39;

[[nodiscard]] std::string_view EnumName(MarsExploreFailType t) noexcept;
[[nodiscard]] std::string_view EnumName(MarsExplorerDialogType t) noexcept;

/// The localized text of a dialog or fail type: the entry "MARS_EXPLORER_MSG_<name>" (the key
/// itself when there is no localization).
[[nodiscard]] std::string MarsExplorerMessage(std::string_view name);

/// A weak handle to a transform, alive as long as its object.
[[nodiscard]] inline Rv::Ref<Rv::Transform> TransformRef(Rv::Transform* t) {
    return t ? Rv::Ref<Rv::Transform>(t, t->GetGameObject()) : Rv::Ref<Rv::Transform>();
}

}  // namespace Tenvar
