/*
 * Fades one hotspot in and out. A fade-in first sends the Mars planet's animator towards the
 * spot's pose, then calls each effect listener on the same object; a fade-out calls those
 * listeners and leaves the planet where it is. The listener list is filled once, by the first
 * fade-in, and both fades walk a copy of it.
 */
#include "experiences/mars_overview/MarsOverviewSpotAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "experiences/mars_overview/ARMarsOverviewLevelController.h"
#include "experiences/mars_overview/PlanetController.h"
#include "experiences/mars_overview/TransformAnimator.h"

namespace Tenvar {

void MarsOverviewSpotAnimatorListener::OnFadeIn(Action) {}

void MarsOverviewSpotAnimatorListener::OnFadeOut(Action) {}

void MarsOverviewSpotAnimator::FadeIn() {
    // The flag marks the search as done even when it found nothing; a listener added to the object
    // later is not picked up.
    if (!_listenersFound) {
        _listenersFound = true;
        for (MarsOverviewSpotAnimatorListener* l : GetGameObject().GetComponents<MarsOverviewSpotAnimatorListener>())
            _listeners.emplace_back(l);
    }
    const ARMarsOverviewLevelController* level = ARMarsOverviewLevelController::Current();
    PlanetController* mars = level ? level->MarsPlanet() : nullptr;
    if (TransformAnimator* animator = mars ? mars->GetTransformAnimator() : nullptr) {
        if (const Rv::Transform* p = _marsTargetPosition.Get()) animator->MoveTo(p->Position(), _fadeInDuration);
        if (const Rv::Transform* r = _marsTargetRotation.Get()) animator->RotateTo(r->Rotation(), _fadeInDuration);
        animator->ScaleTo(_marsTargetScale, _fadeInDuration);
    } else {
        Rv::Debug::LogWarning("[MarsOverviewSpotAnimator] no Mars planet to move");
    }
    // A copy: a listener may change what is listed while it runs.
    const std::vector<Rv::Ref<MarsOverviewSpotAnimatorListener>> listeners = _listeners;
    // Listeners receive an empty callback, so an override must test onComplete before calling it:
    // calling an empty std::function throws.
    for (const auto& l : listeners)
        if (MarsOverviewSpotAnimatorListener* x = l.Get()) x->OnFadeIn(nullptr);
}

void MarsOverviewSpotAnimator::FadeOut() {
    const std::vector<Rv::Ref<MarsOverviewSpotAnimatorListener>> listeners = _listeners;
    for (const auto& l : listeners)
        if (MarsOverviewSpotAnimatorListener* x = l.Get()) x->OnFadeOut(nullptr);
}

}  // namespace Tenvar
