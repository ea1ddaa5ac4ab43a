/*
 * Scales the event system's drag threshold by screen density, so a drag needs about the same
 * finger travel on dense screens. Both components start from the value currently held, so each run
 * builds on the last.
 */
#include "input/DragThresholdUtil.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"

namespace Tenvar::UI {

int ScaledDragThreshold(int threshold, float dpi) noexcept {
    if (dpi <= 0.0f) return threshold;
    // A threshold of 10 becomes 20 at 320 dpi; at 120 dpi the 7.5 is cut to 7 and max keeps 10.
    return std::max(threshold, static_cast<int>(dpi * static_cast<float>(threshold) / 160.0f));
}

void DragThresholdUtil::Awake() {
    Rv::EventSystem* events = Rv::EventSystem::Current();
    if (!events) return;
    events->pixelDragThreshold = ScaledDragThreshold(events->pixelDragThreshold, Rv::Screen::Dpi());
    Rv::Debug::Log(Rv::Str("Drag threshold ", events->pixelDragThreshold));
}

}  // namespace Tenvar::UI

void DragThresholdUtil::Start() {
    Rv::EventSystem* events = Rv::EventSystem::Current();
    if (!events) return;
    events->pixelDragThreshold = Tenvar::UI::ScaledDragThreshold(events->pixelDragThreshold, Rv::Screen::Dpi());
}
