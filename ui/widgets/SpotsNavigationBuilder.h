#pragma once
// The overviews' spot navigation, as every screen that steps through hotspots builds it: the
// prev / list / next bar along the bottom with a help hand over the list button, and the list
// panel of hotspot titles in the middle. Object names are fixed so scripts and tests find them.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

class SpotsListPanel;
class UISpotsNavigation;

namespace Tenvar::Widgets {

struct SpotsNavigationNames {
    static constexpr const char* Bar = "SpotsNavigation";
    static constexpr const char* Prev = "SpotsPrevButton";
    static constexpr const char* Next = "SpotsNextButton";
    static constexpr const char* List = "SpotsListButton";
    static constexpr const char* HelpHand = "SpotsHelpHand";
    static constexpr const char* ListPanel = "SpotsListPanel";
    static constexpr const char* ListTitle = "SpotsListTitle";
    static constexpr const char* ListClose = "SpotsListClose";
    /// Entry i is "SpotsListItem<i>".
    static constexpr const char* ListItemPrefix = "SpotsListItem";
};

/// The bar, built hidden, its centre `y` from the middle of the 1080 x 1920 canvas (by default
/// just above the AR screens' camera button).
UISpotsNavigation& MakeSpotsNavigation(Rv::GameObject& root, float y = -580.0f);
/// The list panel with room for `maxItems` entries (at least one), built hidden.
SpotsListPanel& MakeSpotsListPanel(Rv::GameObject& root, int maxItems);

}  // namespace Tenvar::Widgets
