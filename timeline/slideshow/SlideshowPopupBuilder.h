#pragma once
// Builds the slideshow popup of the main menu and plugs it into the main menu's controller.
#include <vector>

#include "core/pools/PoolTemplates.h"

namespace Rv {
class GameObject;
}
class MainUI;
class SlideshowPopupView;

/// The popup (hidden), a root canvas of `over`'s scene drawn over `over`'s canvas, with its
/// picture template, caption, page dots, subtitles, control bar and the scene's video player.
Rv::GameObject& BuildSlideshowPopup(Rv::GameObject& over);
/// Makes `ui.ShowSlideshowPopup` open `popup`, and registers it as the controller's slideshow popup.
void ConnectSlideshowPopup(MainUI& ui, SlideshowPopupView& popup);
/// The pool templates the slideshow spawns: its picture and the page dot. The scene's UI pool
/// must hold them (the picture is also built directly when no pool exists).
[[nodiscard]] std::vector<Tenvar::PoolSystem::TemplateConfig> SlideshowPoolTemplates();
