/*
 * Plays one long animation in steps: a clip event reaches PhaseCompleted, which halts the animator
 * through its speed and tells listeners, and ContinuePlaying lets it run on.
 */
#include "experiences/model_scenes/SaturnAnimationPhases.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Tenvar {

SaturnAnimationPhases::SaturnAnimationPhases() {
    RegisterAnimationEventInt("PhaseCompleted", [this](int phase) { PhaseCompleted(phase); });
}

void SaturnAnimationPhases::Awake() { _animator = Rv::Ref<Rv::Animator>(GetGameObject().GetComponent<Rv::Animator>()); }

void SaturnAnimationPhases::ContinuePlaying() {
    // Only the counter wraps here, for example from 5 to 0; the clip is not rewound.
    if (_currentPhase == _lastPhase) _currentPhase = 0;
    if (Rv::Animator* a = _animator.Get()) a->speed = 1.0f;
}

void SaturnAnimationPhases::PhaseCompleted(int phaseId) {
    Rv::Debug::Log(Rv::Str("[RocketStages] phase ", phaseId, " done"));
    _currentPhase = phaseId;
    // Frozen before the event is raised, so a listener that calls ContinuePlaying straight away is
    // not overruled.
    if (Rv::Animator* a = _animator.Get()) a->speed = 0.0f;
    onPhaseCompleted.Raise(phaseId);
}

void SaturnAnimationPhases::Reset() {
    _currentPhase = 0;
    if (Rv::Animator* a = _animator.Get()) {
        a->speed = 1.0f;
        a->Play(kPhasesState, 0, 0.0f);
    }
}

}  // namespace Tenvar
