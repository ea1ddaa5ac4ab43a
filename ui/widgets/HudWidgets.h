#pragma once
// The pieces the game HUDs are drawn with: rounded and round faces, bars that fill from the left
// and the pulsing help disc that shows where to touch.
#include <string>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace Rv {
class GameObject;
}
class HelpHandUIElement;
class UIProgressBar;

namespace Tenvar::Widgets {

[[nodiscard]] Rv::Sprite DiscSprite();
[[nodiscard]] Rv::Sprite RoundedSprite();

/// A coloured face on `go`, sliced when its sprite has a border; it takes touches only if `raycast`.
Rv::Image& HudPanel(Rv::GameObject& go, const Rv::Color& color, const Rv::Sprite& sprite = RoundedSprite(), bool raycast = false);

/// A horizontal bar on a `track` coloured face, filling from the left in `fill`, at `progress`.
UIProgressBar& HudBar(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position, const Rv::Color& track,
                      const Rv::Color& fill, float progress = 0.0f);

/// A pulsing white disc `size` across that moves by its target offset and back `speed` times a second.
HelpHandUIElement& HudHelpHand(const std::string& name, Rv::GameObject& parent, glm::vec2 position, float size, float speed);

}  // namespace Tenvar::Widgets
