#pragma once
// The main menu's quiz popup as scene objects, and its wiring into the main-menu controller.
namespace Rv {
class GameObject;
}
class MainUI;
class QuizPopupView;

namespace Redvale {

/// Builds the quiz popup (hidden) under `canvasParent`, a rectangle of the main menu's canvas, with
/// its close button, its content area and the template of its question pages. Returns the popup's
/// object; its QuizPopupView is on it.
Rv::GameObject& BuildQuizPopup(Rv::GameObject& canvasParent);

/// Makes `popup` the quiz popup of `mainUI`: MainUI::ShowQuizPopup opens it.
void ConnectQuizPopup(MainUI& mainUI, QuizPopupView& popup);

}  // namespace Redvale
