#pragma once
// The tutorial popup as scene objects, and its wiring into the main menu's and the AR scenes'
// controllers.
#include <vector>

#include "core/pools/PoolTemplates.h"

namespace Rv {
class GameObject;
}
class ARBaseUI;
class MainUI;
class TutorialPopupView;

namespace Redvale {

struct TutorialPopupOptions {
    /// A scene without a UI pool or a video player (an AR scene) gets both inside the popup.
    bool ownPoolAndPlayer = false;
};

/// Builds the popup (hidden) under `canvasParent`, a full-screen rectangle of a canvas. Returns its
/// object; the TutorialPopupView is on it.
Rv::GameObject& BuildTutorialPopup(Rv::GameObject& canvasParent, const TutorialPopupOptions& options = {});

/// The pool templates the popup needs in a scene's UI pool: its page and the page dots.
[[nodiscard]] std::vector<Tenvar::PoolSystem::TemplateConfig> TutorialPoolTemplates();

/// MainUI's onboarding and ARBaseUI's tutorial and tips open `popup`.
void ConnectTutorialPopup(MainUI& mainUI, TutorialPopupView& popup);
void ConnectTutorialPopup(ARBaseUI& arUI, TutorialPopupView& popup);

}  // namespace Redvale
