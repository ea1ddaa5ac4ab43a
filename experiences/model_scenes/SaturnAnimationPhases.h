#pragma once
// The rocket-parts model's phases: its animator plays "SaturnPhasesAnimation" by itself once the
// model shows, and an animation event at the end of each phase freezes the model in that pose.
#include "engine/animation/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Rv {
class Animator;
}

namespace Tenvar {

class SaturnAnimationPhases : public Rv::Component, public Rv::AnimationEventReceiver {
public:
    static constexpr const char* kPhasesState = "SaturnPhasesAnimation";

    SaturnAnimationPhases();

    Rv::Event<int> onPhaseCompleted;
    int _lastPhase = 5;  ///< scene data

    /// Plays on after a frozen phase; after the last phase the counter starts again at 0.
    void ContinuePlaying();
    /// Called by the phases animation's events at the end of phase `phaseId`.
    void PhaseCompleted(int phaseId);
    /// Plays the phases animation from its start.
    void Reset();
    [[nodiscard]] int CurrentPhase() const noexcept { return _currentPhase; }

protected:
    void Awake() override;

private:
    Rv::Ref<Rv::Animator> _animator;
    int _currentPhase = 0;
};

}  // namespace Tenvar
