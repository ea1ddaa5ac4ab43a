/*
 * Moves two background bodies between their start and end positions as the scroll height changes,
 * and runs a timed intro. Awake must record the start positions before scroll values arrive. The
 * intro turns the parallax behaviours off and its end callback turns them on again.
 */
#include "timeline/VizireZivizezoParallax.h"

#include <algorithm>
#include <cmath>

#include "core/routines/BehaviourExtensions.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using Tenvar::Extensions::BehaviourExtensions;

namespace {

void Drift(const Rv::Ref<Rv::GameObject>& body, const Rv::Ref<Rv::GameObject>& end, const glm::vec3& start,
           const Rv::AnimationCurve& movement, float height) {
    if (!body || !end) return;
    // With the default linear curve, height 0.25 is evaluated at 0.75 and puts the body three
    // quarters of the way to the end. The clamp stops an overshooting curve from carrying it past
    // either point.
    const float t = std::clamp(movement.Evaluate(1.0f - height), 0.0f, 1.0f);
    body->GetTransform().SetPosition(start + (end->GetTransform().Position() - start) * t);
}

}  // namespace

void VizireZivizezoParallax::Awake() {
    if (_earth) _earthStartPos = _earth->GetTransform().Position();
    if (_moon) _moonStartPos = _moon->GetTransform().Position();
}

void VizireZivizezoParallax::OnTimelineScrollValueChange(float height) {
    // A NaN would pass through the clamp in Drift and end up in the position.
    if (!std::isfinite(height)) return;
    Drift(_earth, _earthEndPos, _earthStartPos, _earthMovement, height);
    Drift(_moon, _moonEndPos, _moonStartPos, _moonMovement, height);
}

void VizireZivizezoParallax::SkipIntro() {
    if (_canvas) _canvas->SetActive(false);
}

void VizireZivizezoParallax::BeginIntro(Action finishedCallback) {
    GetGameObject().SetActive(true);
    // A second call restarts the intro; only the latest callback runs.
    if (_introRunning) BehaviourExtensions::KillRoutine(*this, _introRoutine);
    EnableParallaxBehaviours(false);
    if (_introAnim) _introAnim->Play();
    _introRunning = true;
    const Rv::Ref<VizireZivizezoParallax> self(this);
    _introRoutine = BehaviourExtensions::TickFor(*this, kIntroSeconds, [](float) {}, [self, finishedCallback] {
        if (!self) return;
        // Cleared before the callback, so IntroRunning() is already false inside it.
        self->_introRunning = false;
        if (finishedCallback) finishedCallback();
        self->EnableParallaxBehaviours(true);
    });
}

void VizireZivizezoParallax::EnableParallaxBehaviours(bool enabled) {
    for (const auto& behaviour : _parallaxBehaviours)
        if (behaviour) behaviour->SetEnabled(enabled);
}
