/*
 * Replaces the durations after the base Initialize, so the configured values win.
 */
#include "ui/animators/CustomUIElementAnimator.h"

void CustomUIElementAnimator::Initialize() {
    UIElementAnimator::Initialize();
    _fadeInDuration = _fadeInDurationOverride;
    _fadeOutDuration = _fadeOutDurationOverride;
}
