#pragma once
// The Mars overview's heads-up view: the spot navigation and list, one tooltip panel per hotspot
// across the top, the site and moon panels with their choice buttons; it wires them into the
// stage's spots and listeners.
#include "engine/core/GameObject.h"

namespace Tenvar {

class MarsOverviewGameplayView;
struct MarsOverviewWorld;

struct MarsOverviewHudNames {
    static constexpr const char* View = "MarsOverviewView";
    /// Tooltip panels are "Tooltip_<spot type>"; the site and moon panels below them.
    static constexpr const char* TooltipPrefix = "Tooltip_";
    static constexpr const char* SitePanel = "LandingSitePanel";
    static constexpr const char* MoonPanel = "MoonPanel";
    /// Site buttons are "SiteButton<i>", moon buttons "MoonButton<i>".
    static constexpr const char* SiteButtonPrefix = "SiteButton";
    static constexpr const char* MoonButtonPrefix = "MoonButton";
};

MarsOverviewGameplayView& AddMarsOverviewGameplayView(Rv::GameObject& root, const MarsOverviewWorld& world);

}  // namespace Tenvar
