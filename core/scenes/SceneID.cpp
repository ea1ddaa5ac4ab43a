/*
 * Maps a SceneID to its enumerator's name as a view of a string literal, so nothing is allocated
 * and the result never dangles.
 */
#include "core/scenes/SceneID.h"

namespace Tenvar {

std::string_view EnumName(SceneID id) noexcept {
    switch (id) {
        case SceneID::None: return "None";
        case SceneID::Initialization: return "Initialization";
        case SceneID::MainMenu: return "MainMenu";
        case SceneID::Level0: return "Level0";
        case SceneID::Level1: return "Level1";
        case SceneID::Level2: return "Level2";
        case SceneID::Level3: return "Level3";
        case SceneID::Level4: return "Level4";
        case SceneID::Level5: return "Level5";
        case SceneID::Level6: return "Level6";
        case SceneID::Level7: return "Level7";
        case SceneID::Level8: return "Level8";
        case SceneID::Level9: return "Level9";
        case SceneID::Level10: return "Level10";
        case SceneID::Level11: return "Level11";
        case SceneID::Level12: return "Level12";
    }
    // Reached by numbers without an enumerator, such as 2. The switch has no default, which lets
    // compilers warn about a forgotten case.
    return {};
}

}  // namespace Tenvar
