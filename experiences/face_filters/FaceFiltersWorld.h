#pragma once
// The face-filter scene's world: the user's face as the front camera sees it (a head built of
// simple shapes on a tracked face, wearing a small astronaut helmet), the sky box that shows a
// panorama round the viewer with its rotator, and the effect lists of the two views with their
// materials.
#include "engine/core/GameObject.h"

class FaceFilterCameraView;
class PanoramaView;
class PanoramaRotator;

namespace Tenvar {

/// The effects' IDs and names, which the selector's descriptions refer to.
struct FaceEffectIds {
    static constexpr int OldFilm = 1;
    static constexpr int Thermal = 2;
    static constexpr int NightVision = 3;
    static constexpr int Mars = 11;
    static constexpr int Moon = 12;
};

/// Where the panoramas are, in the content folder (made by scripts/make_panoramas.py).
inline constexpr const char* kPanoramaFolder = "Textures/FaceFilters/";

struct FaceFiltersWorld {
    Rv::Ref<Rv::GameObject> face;
    Rv::Ref<PanoramaView> panoramaView;
    Rv::Ref<PanoramaRotator> rotator;
};

/// Builds the face and the panorama below `root`.
FaceFiltersWorld BuildFaceFiltersWorld(Rv::GameObject& root);
/// Adds the camera effects' view (with its list) to `camera`'s object beside its full-screen pass.
FaceFilterCameraView& AddFaceFilterCameraView(Rv::GameObject& camera);

}  // namespace Tenvar
