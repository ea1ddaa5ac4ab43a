#pragma once
// Builds the face-filter scene's view on a full-screen object: a panel at the bottom with one
// thumbnail button per effect and a tab that slides the panel away and back, and the selector
// that switches the effects.
namespace Rv {
class GameObject;
}
class FaceFilterCameraView;
class GameplayView;
class PanoramaView;

namespace Tenvar {

struct FaceFiltersHudNames {
    static constexpr const char* View = "FaceFiltersGameplayView";
    static constexpr const char* Panel = "FaceFilterPanel";
    static constexpr const char* PanelTab = "FaceFilterPanelTab";
    /// An effect's button is this prefix and the effect's name ("FaceEffectMars").
    static constexpr const char* EffectButtonPrefix = "FaceEffect";
};

/// The view, with the selector over `cameraView` and `panoramaView`.
GameplayView& AddFaceFiltersGameplayView(Rv::GameObject& root, FaceFilterCameraView* cameraView, PanoramaView* panoramaView);

}  // namespace Tenvar
