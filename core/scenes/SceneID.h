#pragma once
#include <cstdint>
#include <string_view>

namespace Tenvar {

/// Scenes of the app. The content catalogue names a page's scene by this number.
enum class SceneID : int32_t {
    None = 0,
    Initialization = 1,
    MainMenu = 3,
    Level0 = 10,  ///< Mars exploration
    Level1 = 11,  ///< Mars landing
    Level2 = 12,  ///< Mars overview
    Level3 = 13,  ///< rovers overview, flat view
    Level4 = 14,  ///< portal
    Level5 = 15,  ///< lander game
    Level6 = 16,  ///< rovers overview, AR
    Level7 = 17,  ///< orbit game
    Level8 = 18,  ///< rocket launch
    Level9 = 19,  ///< rocket stages
    Level10 = 20, ///< command module
    Level11 = 21, ///< space suit
    Level12 = 22, ///< face filters
};

/// The value's name; "" for values without one (printed as numbers).
std::string_view EnumName(SceneID id) noexcept;

}  // namespace Tenvar
