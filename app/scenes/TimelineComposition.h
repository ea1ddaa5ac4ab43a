#pragma once
// The main menu's timeline: the view, the page popup, and the UI pool with the templates of the
// timeline page, the thumbnails, the event page and the content fragments.
namespace Rv {
class GameObject;
class Scene;
}  // namespace Rv
class MainUI;

namespace Redvale {

/// Builds the pool, the timeline view and the page popup under `mainUiRoot` and wires them to `ui`.
void BuildTimeline(Rv::Scene& scene, Rv::GameObject& mainUiRoot, MainUI& ui);

}  // namespace Redvale
