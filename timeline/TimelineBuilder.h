#pragma once
// The main menu's UI: its controller with the timeline's screens (the view, the page popup, the
// debug list, the parallax, the slideshow and quiz popups) and the UI pool with the templates of
// the timeline page, the thumbnails, the event page and the content fragments.
namespace Rv {
class GameObject;
class Scene;
}  // namespace Rv
class MainUI;

namespace Redvale {

/// Builds the pool, the timeline view and the page popup under `mainUiRoot` and wires them to `ui`.
void BuildTimeline(Rv::Scene& scene, Rv::GameObject& mainUiRoot, MainUI& ui);
/// The main menu's UI controller on a root canvas of its own, over a starfield, with the timeline.
Rv::GameObject& BuildMainMenuUI(Rv::Scene& scene);

}  // namespace Redvale
