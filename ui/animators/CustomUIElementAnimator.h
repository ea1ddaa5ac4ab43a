#pragma once
// A fade of configured durations with no look of its own: listeners below it animate.
#include "ui/animators/UIElementAnimator.h"

class CustomUIElementAnimator : public UIElementAnimator {
public:
    float _fadeInDurationOverride = DefaultFadeInDuration;
    float _fadeOutDurationOverride = DefaultFadeOutDuration;

    void Initialize() override;
};
