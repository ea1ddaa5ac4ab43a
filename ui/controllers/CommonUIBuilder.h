#pragma once
// The persistent common UI's scene objects (CommonUI with its loading view and common dialog),
// and the root canvas every UI controller's screens hang under.
#include <string>

namespace Rv {
class GameObject;
class Scene;
}  // namespace Rv

namespace Redvale {

/// The common UI (canvas, event system, loading view, dialog, safe area, audio listener). It
/// must be created before the first level closes, so that closing shows the loading view.
Rv::GameObject& BuildCommonUI(Rv::Scene& scene);
/// A root canvas for the phone's screen (scaled from 1080 x 1920), drawn by `sortingOrder`, that
/// takes touches.
Rv::GameObject& BuildRootCanvas(Rv::Scene& scene, const std::string& name, int sortingOrder);

}  // namespace Redvale
