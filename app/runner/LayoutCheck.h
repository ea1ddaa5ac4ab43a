#pragma once
// Checks what the screen shows against the layout rules a program can see: no visible text box
// overlaps another or is covered by a panel drawn over it, none is cut by its own rectangle, its
// button or the screen, and no picture is a flat gradient.
#include <string>
#include <vector>

namespace Redvale {

/// One line per fault, naming the objects; empty when the screen is sound.
[[nodiscard]] std::vector<std::string> CheckLayout();

/// How far a picture's luminance strays from the best-fitting plane (0..255, root mean square): a
/// gradient, however steep, scores near 0. The luminance is taken over the picture's alpha (as
/// drawn on black), so a one-colour shape to be tinted (a ring, a rounded panel) shows its outline.
/// `rgba` holds width x height pixels, 4 bytes each.
[[nodiscard]] float PictureDetail(const unsigned char* rgba, int width, int height);

}  // namespace Redvale
