#pragma once
// The face-filter scene ("FaceFilters"): the AR scene kit in its face-filter mode (the view at
// once, no placement) with the tracked face, the panorama and the camera's full-screen effects.
namespace Rv {
class Scene;
}

namespace Redvale {

inline constexpr const char* FaceFiltersSceneName = "FaceFilters";

void BuildFaceFiltersScene(Rv::Scene& scene);
/// Registers the builder under `FaceFiltersSceneName`. Safe to call again.
void RegisterFaceFiltersScene();

}  // namespace Redvale
