#pragma once
// A planet of the overview: its transform animator, a static model and an animated one (only one
// shows at a time), and the optional moons, landing-site markers and atmosphere, all hidden at
// the start.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Rv {
class Animator;
class GameObject;
}  // namespace Rv

namespace Tenvar {

class TransformAnimator;

class PlanetController : public Rv::Component {
public:
    // Scene data; each may be empty.
    Rv::Ref<TransformAnimator> _transformAnimator;
    Rv::Ref<Rv::GameObject> _moonsAnchor;
    Rv::Ref<Rv::Animator> _animator;
    Rv::Ref<Rv::GameObject> _staticModel;
    Rv::Ref<Rv::GameObject> _animatorModel;
    Rv::Ref<Rv::GameObject> _landingSites;
    Rv::Ref<Rv::GameObject> _atmosphere;

    [[nodiscard]] TransformAnimator* GetTransformAnimator() const noexcept { return _transformAnimator.Get(); }

    /// Shows the animated model and fires `triggerName`, cancelling a pending switch back.
    void SetAnimatorTrigger(std::string_view triggerName);
    /// Back to the static model after `delay` seconds (at once when not positive).
    void SwitchToStaticModel(float delay);
    void EnableLandingSites(bool val);
    void EnableAtmosphere(bool val);

    [[nodiscard]] bool IsSwitchPending() const noexcept { return _switchToStaticModelRoutine.IsRunning(); }

protected:
    void Start() override;

private:
    void ShowStatic(bool val);

    Rv::RoutineHandle _switchToStaticModelRoutine;
};

}  // namespace Tenvar
