#pragma once
// The pieces the science panels are laid out with, on the 1080 x 1920 canvas: a panel root that
// fades as a whole, rounded sheets, texts and the panels' buttons. The science panels keep the
// middle of the screen as clear as they can, so the rover stays in view while they show, and
// leave the bottom centre to the AR screen's recorder button.
#include <string>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/ui/TextAnchor.h"

namespace Rv {
class GameObject;
class Image;
}  // namespace Rv
class UIButton;
class UIText;

namespace Tenvar::SciencePanels {

inline constexpr Rv::Color kSheetColor{0.075f, 0.114f, 0.22f, 0.92f};
inline constexpr Rv::Color kTextColor{0.95f, 0.93f, 0.9f, 1.0f};
inline constexpr Rv::Color kMutedColor{0.72f, 0.76f, 0.86f, 1.0f};
inline constexpr Rv::Color kButtonColor{0.76f, 0.33f, 0.18f, 0.95f};

/// A full-screen child of `parent` that fades in and out as a whole and lets touches through
/// where it has nothing; built inactive.
Rv::GameObject& PanelRoot(const std::string& name, Rv::GameObject& parent);
/// A rounded image as the face of `go`.
Rv::Image& RoundedFace(Rv::GameObject& go, const Rv::Color& color, bool raycast = false);
/// A disc image as the face of `go`.
Rv::Image& DiscFace(Rv::GameObject& go, const Rv::Color& color, bool raycast = false);
/// A rounded sheet of `size` at `position`.
Rv::GameObject& Sheet(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position);
/// A wrapping text of `size` at `position`.
UIText& Label(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position, float fontSize,
              Rv::TextAnchor alignment = Rv::TextAnchor::MiddleCenter, const Rv::Color& color = kTextColor);
/// A rounded button whose label is the localized text of `key`, in capitals.
UIButton& ActionButton(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                       const std::string& key);

}  // namespace Tenvar::SciencePanels
