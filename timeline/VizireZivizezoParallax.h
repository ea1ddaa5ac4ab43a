#pragma once
// The main menu's 3D background: an Earth and a Moon that drift as the timeline scrolls, and the
// intro animation played at first launch.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/core/Routine.h"

namespace Rv {
class Animation;
class GameObject;
class Transform;
}  // namespace Rv

class VizireZivizezoParallax : public Rv::Component {
public:
    using Action = std::function<void()>;
    static constexpr float kIntroSeconds = 4.0f;

    // Scene data.
    Rv::Ref<Rv::GameObject> _earth;
    Rv::Ref<Rv::GameObject> _earthEndPos;
    Rv::AnimationCurve _earthMovement = Rv::AnimationCurve::Linear(0, 0, 1, 1);
    Rv::Ref<Rv::GameObject> _moon;
    Rv::Ref<Rv::GameObject> _moonEndPos;
    Rv::AnimationCurve _moonMovement = Rv::AnimationCurve::Linear(0, 0, 1, 1);
    Rv::Ref<Rv::Animation> _introAnim;
    Rv::Ref<Rv::GameObject> _canvas;  ///< the intro's overlay
    /// The tilt-following components below the background, paused during the intro.
    std::vector<Rv::Ref<Rv::Component>> _parallaxBehaviours;

    /// `height`: the timeline's vertical normalized position (1 at the top, 0 at the bottom).
    void OnTimelineScrollValueChange(float height);
    void SkipIntro();
    /// Plays the intro and calls `finishedCallback` when it is over.
    void BeginIntro(Action finishedCallback);

    [[nodiscard]] bool IntroRunning() const noexcept { return _introRunning; }

protected:
    void Awake() override;

private:
    void EnableParallaxBehaviours(bool enabled);

    glm::vec3 _earthStartPos{0.0f};
    glm::vec3 _moonStartPos{0.0f};
    Rv::RoutineHandle _introRoutine;
    bool _introRunning = false;
};
