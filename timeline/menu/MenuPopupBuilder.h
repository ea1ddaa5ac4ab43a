#pragma once
// The main menu's menu popup and credits view as scene objects, wired into the main-menu
// controller.
namespace Rv {
class GameObject;
}
class CreditsView;
class MainUI;
class MenuPopupView;

namespace Redvale {

/// Builds the menu popup (hidden) under `canvasParent`, a full-screen rectangle of the menu's
/// canvas; its MenuPopupView is on the returned object.
Rv::GameObject& BuildMenuPopup(Rv::GameObject& canvasParent);
/// Builds the credits view (hidden) under `canvasParent`; its CreditsView is on the returned object.
Rv::GameObject& BuildCreditsView(Rv::GameObject& canvasParent);

/// MainUI::ShowMenuPopup opens `popup`; the credits are MainUI's credits view.
void ConnectMenuPopup(MainUI& mainUI, MenuPopupView& popup, CreditsView& credits);

}  // namespace Redvale
