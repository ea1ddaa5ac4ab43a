#pragma once
// The portal's scene ("Portal", `SceneID` Level4): the AR scene kit with the portal level, the
// life-size doorway and the two Mars environments beyond it as the placed content, the
// detector on the AR camera and the portal's heads-up view.
namespace Rv {
class Scene;
}

namespace Redvale {

inline constexpr const char* PortalSceneName = "Portal";

void BuildPortalScene(Rv::Scene& scene);
/// Registers the builder under `PortalSceneName`. Safe to call again.
void RegisterPortalScene();

}  // namespace Redvale
