#pragma once
// The scene objects of the app's UI: the persistent common UI and the main menu's controller.
namespace Rv {
class GameObject;
class Scene;
}  // namespace Rv

namespace Redvale {

/// The common UI (canvas, event system, loading view, dialog, safe area, audio listener). It
/// must be created before the first level closes, so that closing shows the loading view.
Rv::GameObject& BuildCommonUI(Rv::Scene& scene);
/// The main menu's UI controller.
Rv::GameObject& BuildMainMenuUI(Rv::Scene& scene);

}  // namespace Redvale
