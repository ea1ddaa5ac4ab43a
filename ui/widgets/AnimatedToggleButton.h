#pragma once
// A highlight that slides under the selected one of a row of toggles.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

namespace Rv {
class RectTransform;
}
class UIToggleButton;

class AnimatedToggleButton : public Rv::Component {
public:
    // Scene data.
    std::vector<Rv::Ref<UIToggleButton>> targets;
    float speed = 4.0f;  ///< slides per second
    Rv::AnimationCurve curve = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::Ref<Rv::RectTransform> rect;  ///< the sliding highlight

    /// Slides to the slot of `target` (i of n: anchors x [i / n, (i + 1) / n]); other toggles are
    /// ignored; a new start replaces a running slide.
    void StartAnimation(UIToggleButton& target);

private:
    static Rv::Routine SlideRoutine(Rv::Ref<AnimatedToggleButton> self, float fromMin, float fromMax,
                                    float toMin, float toMax);
    Rv::RoutineHandle _routine;
};
