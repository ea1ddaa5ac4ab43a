#pragma once
// A development scene: a cube to place on the table with a plain gameplay view, so the AR flow
// runs end to end without an experience. It has a scene id of its own outside the shipped table
// and opens only with --scene ARTestScene.
#include "core/scenes/SceneID.h"

namespace Rv {
class Scene;
}

namespace Redvale {

inline constexpr const char* kARTestSceneName = "ARTestScene";
/// A free slot, listed only in the development scene table.
inline constexpr Tenvar::SceneID kARTestSceneID = static_cast<Tenvar::SceneID>(90);

void BuildARTestScene(Rv::Scene& scene);

}  // namespace Redvale
