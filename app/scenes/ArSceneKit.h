#pragma once
// The skeleton every AR scene shares: the AR session, the rig with its tracked camera and the
// scene manager with its marker, the ground and the content, the level, and the AR screens
// (warning, placement, experience bar, menu with tips and tutorial entries, gameplay view, and
// the recorder, recording and share views with the screen recorder).
// Each experience gives its own level controller, gameplay view and content.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace Rv {
class ARRig;
class GameObject;
class Scene;
}  // namespace Rv
namespace Tenvar {
class ARLevelController;
class ARSceneManager;
}  // namespace Tenvar
class ARBaseUI;
class GameplayView;
class VideoRecorder;

namespace Redvale {

struct ArSceneDef {
    /// Adds the experience's level controller to its object; the kit links it to the scene
    /// manager and the experience bar. Required.
    std::function<Tenvar::ARLevelController&(Rv::GameObject& levelObject)> addLevel = nullptr;
    /// Adds the gameplay view to its object (a full-screen rectangle on the AR canvas) and
    /// builds what it needs below; empty: a plain GameplayView. Answering nullptr leaves the
    /// scene without one.
    std::function<GameplayView*(Rv::Scene& scene, Rv::GameObject& viewObject)> addGameplayView = nullptr;
    /// Adds the AR controller to the canvas (the lander's own type); empty: ARBaseUI.
    std::function<ARBaseUI&(Rv::GameObject& canvas)> addController = nullptr;
    /// Sets the scene manager's fields beyond the kit's (mode, scales, touch placement...).
    std::function<void(Tenvar::ARSceneManager&)> configureSceneManager = nullptr;
    /// Adds what the experience puts on the AR camera (effects), given the camera's object; the
    /// kit then builds the rig's camera itself instead of leaving it to the rig.
    std::function<void(Rv::GameObject& camera)> configureCamera = nullptr;
    /// Builds the content placed on the surface, below the given object.
    std::function<void(Rv::Scene& scene, Rv::GameObject& content)> buildContent = nullptr;
    /// Radius of the placement marker's disc in content units (the marker previews the
    /// content's size on the surface).
    float markerRadius = 0.15f;
    /// Content built this many times the size it shows at on the surface: the scene manager
    /// places it, and previews it with the marker, at this scale. 0 keeps the manager's own.
    float contentScale = 0.0f;
    /// A sun lighting the content: a directional light turned by these Euler angles (degrees),
    /// added below the content after it is built. None when empty.
    std::optional<Rv::Vector3> sunRotation = std::nullopt;
    /// The experience bar offers its reset button from the start (else the experience offers it).
    bool gameplayResetButton = true;
    /// The experience bar offers its info toggle (tags on and off), which starts selected.
    bool infoToggle = false;
    /// The face-filter mode: the views show at once, with no permission, warning or placement.
    bool faceFilterSetup = false;
};

/// What the kit built, for the experience's builder to wire further.
struct ArSceneObjects {
    Rv::Ref<Tenvar::ARLevelController> level;
    Rv::Ref<Tenvar::ARSceneManager> sceneManager;
    Rv::Ref<Rv::ARRig> rig;
    Rv::Ref<Rv::GameObject> content;
    Rv::Ref<Rv::GameObject> canvas;
    Rv::Ref<ARBaseUI> ui;
    Rv::Ref<GameplayView> gameplayView;
    Rv::Ref<VideoRecorder> recorder;
};

/// The layer of the ground collider the scene manager's ground search hits: one of its own, clear
/// of the layers the experiences' worlds use (the lander's ground is 8, its parts 9).
inline constexpr int kArGroundLayer = 12;

ArSceneObjects BuildArScene(Rv::Scene& scene, const ArSceneDef& def);

/// An `addGameplayView` for an experience's heads-up view: names the view's object `name` (the
/// scripts find the view by it) and lets `add` build the view there.
[[nodiscard]] std::function<GameplayView*(Rv::Scene&, Rv::GameObject&)> NamedGameplayView(
    std::string name, std::function<GameplayView&(Rv::GameObject&)> add);

/// The placement marker's look: a translucent disc with a ring, green where the content may be
/// placed and red where it may not, `radius` in content units.
void AddPlacementMarkerLook(Rv::GameObject& valid, Rv::GameObject& invalid, float radius);

}  // namespace Redvale
