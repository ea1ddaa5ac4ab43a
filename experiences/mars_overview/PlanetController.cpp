/*
 * Switches a planet between its static model and its animated one, and shows or hides its optional
 * parts. Firing a trigger first cancels a pending switch back, so a timer from an earlier call
 * cannot hide the animation that has just started.
 */
#include "experiences/mars_overview/PlanetController.h"

#include "core/routines/BehaviourExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

namespace {

// An empty reference is skipped, so a planet without moons, markers or atmosphere needs no checks
// at the call sites.
void SetActive(const Rv::Ref<Rv::GameObject>& go, bool val) {
    if (Rv::GameObject* g = go.Get()) g->SetActive(val);
}

}  // namespace

void PlanetController::Start() {
    SetActive(_moonsAnchor, false);
    SetActive(_landingSites, false);
    SetActive(_atmosphere, false);
}

void PlanetController::ShowStatic(bool val) {
    SetActive(_staticModel, val);
    SetActive(_animatorModel, !val);
}

void PlanetController::SetAnimatorTrigger(std::string_view triggerName) {
    BehaviourExtensions::KillRoutine(*this, _switchToStaticModelRoutine);
    ShowStatic(false);
    if (Rv::Animator* a = _animator.Get()) a->SetTrigger(triggerName);
}

void PlanetController::SwitchToStaticModel(float delay) {
    BehaviourExtensions::KillRoutine(*this, _switchToStaticModelRoutine);
    if (delay > 0.0f) {
        _switchToStaticModelRoutine = BehaviourExtensions::Delay(*this, delay, [this] {
            _switchToStaticModelRoutine = {};
            ShowStatic(true);
        });
        // An empty handle means that no delay is running; the code then falls through and switches
        // now, so the request is not lost.
        if (_switchToStaticModelRoutine) return;
    }
    ShowStatic(true);
}

void PlanetController::EnableLandingSites(bool val) { SetActive(_landingSites, val); }

void PlanetController::EnableAtmosphere(bool val) { SetActive(_atmosphere, val); }

}  // namespace Tenvar
