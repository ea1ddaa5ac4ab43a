/*
 * Applies and undoes the effect of a hotspot as its animator fades in and out. The highlight swaps
 * textures on a shared material and must put back what it replaced; the other listeners drive a
 * planet, tooltips, buttons or a moving object through references that may be empty. Atmosphere,
 * sites and moons start part of their effect after a delay, so each keeps the handle of that
 * routine and kills it on fade-out.
 */
#include "experiences/mars_overview/MarsOverviewListeners.h"

#include "core/routines/BehaviourExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "experiences/mars_overview/MarsOverviewTooltip.h"
#include "experiences/mars_overview/PlanetController.h"
#include "experiences/mars_overview/TransformAnimator.h"
#include "ui/widgets/UIButton.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

namespace {

constexpr float kDelay = 1.0f;
constexpr const char* kEmissionMap = "_EmissionMap";
constexpr const char* kEmissionColor = "_EmissionColor";
constexpr const char* kMainTex = "_MainTex";
constexpr const char* kBumpMap = "_BumpMap";

}  // namespace

// Highlight

void MarsOverviewHighlightListener::OnFadeIn(Action) {
    Rv::Material* m = _marsMaterial.get();
    if (!m) return;
    if (_highlightTexture) {
        m->SetTexture(kEmissionMap, _highlightTexture);
        m->SetColor(kEmissionColor, _highlightColor);
    }
    if (_albedoTexture) {
        // Remembered once: a second fade-in must not take the replacement for the planet's own.
        if (!_albedoRemembered) _albedoTextureCache = m->GetTexture(kMainTex);
        _albedoRemembered = true;
        m->SetTexture(kMainTex, _albedoTexture);
    }
    if (_normalTexture) {
        // Same guard as for the albedo: the planet's own texture is read only on the first
        // fade-in.
        if (!_normalRemembered) _normalTextureCache = m->GetTexture(kBumpMap);
        _normalRemembered = true;
        m->SetTexture(kBumpMap, _normalTexture);
    }
}

void MarsOverviewHighlightListener::OnFadeOut(Action) { Restore(); }

void MarsOverviewHighlightListener::OnDisable() { Restore(); }

// Runs on fade-out and again on disable. The flags are cleared at the end, so a second call does
// not put the emptied caches on the material.
void MarsOverviewHighlightListener::Restore() {
    Rv::Material* m = _marsMaterial.get();
    if (!m) return;
    if (_highlightTexture) {
        // Black emission adds no light, so the highlight is gone along with its texture.
        m->SetColor(kEmissionColor, Rv::ColorBlack);
        m->SetTexture(kEmissionMap, nullptr);
    }
    // Only what was remembered goes back: a listener that never faded in leaves the planet alone.
    if (_albedoRemembered) m->SetTexture(kMainTex, std::move(_albedoTextureCache));
    if (_normalRemembered) m->SetTexture(kBumpMap, std::move(_normalTextureCache));
    _albedoTextureCache = nullptr;
    _normalTextureCache = nullptr;
    _albedoRemembered = false;
    _normalRemembered = false;
}

// Atmosphere

void MarsOverviewAtmosphereListener::OnFadeIn(Action) {
    // A repeated fade-in must not leave two delays running.
    BehaviourExtensions::KillRoutine(*this, _pending);
    _pending = BehaviourExtensions::Delay(*this, kDelay, [this] {
        // The routine has done its work, so the handle is dropped before anything can try to kill
        // it.
        _pending = {};
        if (PlanetController* p = _targetPlanet.Get()) p->EnableAtmosphere(true);
    });
}

void MarsOverviewAtmosphereListener::OnFadeOut(Action) {
    // Leaving before the delay ends would otherwise switch the atmosphere on after the spot has
    // faded out.
    BehaviourExtensions::KillRoutine(*this, _pending);
    if (PlanetController* p = _targetPlanet.Get()) p->EnableAtmosphere(false);
}

// Landing sites

void MarsOverviewLandingSitesListener::OnFadeIn(Action) {
    // Markers and buttons appear at once; only the choice of the first site waits for the delay.
    if (PlanetController* p = _targetPlanet.Get()) p->EnableLandingSites(true);
    BehaviourExtensions::KillRoutine(*this, _pending);
    _pending = BehaviourExtensions::Delay(*this, kDelay, [this] {
        _pending = {};
        OnLocationSelected(0);
    });
    for (const Rv::Ref<UIButton>& b : _buttons)
        if (UIButton* x = b.Get()) x->Show(nullptr, false);
}

void MarsOverviewLandingSitesListener::OnFadeOut(Action) {
    BehaviourExtensions::KillRoutine(*this, _pending);
    if (PlanetController* p = _targetPlanet.Get()) p->EnableLandingSites(false);
    for (const Rv::Ref<UIButton>& b : _buttons)
        if (UIButton* x = b.Get()) x->Hide(nullptr, false);
    // Back to no choice, so SelectedLocation gives -1 between visits.
    _selected = -1;
}

void MarsOverviewLandingSitesListener::OnLocationSelected(int id) {
    // The tooltips set the valid range, not the buttons: with three tooltips, ids 0 to 2 pass. An
    // empty list turns even the delayed choice of 0 into nothing.
    if (id < 0 || id >= static_cast<int>(_tooltips.size())) return;
    _selected = id;
    if (MarsOverviewTooltip* t = _tooltips[static_cast<size_t>(id)].Get()) t->SetDescriptions();
    // Every button is set again, so the one chosen before loses its mark without being remembered.
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (UIButton* b = _buttons[i].Get()) b->SetIcon(static_cast<int>(i) == id ? _buttonSelected : _buttonUnselected);
}

// Moons

void MarsOverviewMoonsListener::OnFadeIn(Action) {
    BehaviourExtensions::KillRoutine(*this, _pending);
    _pending = BehaviourExtensions::Delay(*this, kDelay, [this] {
        _pending = {};
        OnLocationSelected(0);
    });
}

// Only the pending choice needs undoing here; this listener holds no buttons to hide.
void MarsOverviewMoonsListener::OnFadeOut(Action) { BehaviourExtensions::KillRoutine(*this, _pending); }

void MarsOverviewMoonsListener::OnLocationSelected(int id) {
    if (id < 0 || id >= static_cast<int>(tooltips.size())) return;
    if (MarsOverviewTooltip* t = tooltips[static_cast<size_t>(id)].Get()) t->SetDescriptions();
}

// Planet animator trigger

void MarsOverviewPlanetAnimatorTriggerListener::OnFadeIn(Action) {
    if (PlanetController* p = _targetPlanet.Get()) p->SetAnimatorTrigger(_fadeInTriggerName);
}

void MarsOverviewPlanetAnimatorTriggerListener::OnFadeOut(Action) {
    PlanetController* p = _targetPlanet.Get();
    if (!p) return;
    p->SetAnimatorTrigger(_fadeOutTriggerName);
    p->SwitchToStaticModel(1.0f);
}

// Transform animator

void MarsOverviewTransformAnimatorListener::OnFadeIn(Action) {
    TransformAnimator* a = _transformAnimator.Get();
    if (!a) return;
    Rv::GameObject& go = a->GetGameObject();
    // An earlier fade-out may have switched the object off, so it is turned on before the glides
    // start.
    if (!go.ActiveSelf()) go.SetActive(true);
    if (const Rv::Transform* p = _targetPosition.Get()) a->MoveTo(p->Position(), _fadeInDuration);
    if (const Rv::Transform* r = _targetRotation.Get()) {
        // Taken before RotateTo changes it, and in the same space the fade-out will use to turn
        // back. Without a target rotation the stored value stays as it was.
        _defaultRotation = _useLocalRotation ? a->GetTransform().LocalRotation() : a->GetTransform().Rotation();
        a->RotateTo(r->Rotation(), _fadeInDuration);
    }
    // The start scale is set at once so that the glide begins from it; with -1 the glide begins
    // from the current scale.
    if (_startScale != -1.0f) a->SetScale(_startScale);
    a->ScaleTo(_targetScale, _fadeInDuration);
}

void MarsOverviewTransformAnimatorListener::OnFadeOut(Action) {
    TransformAnimator* a = _transformAnimator.Get();
    // The glide may outlast this listener, so the callback holds a reference it can check instead
    // of a bare `this`.
    const Rv::Ref<MarsOverviewTransformAnimatorListener> self(this);
    const auto complete = [self] {
        if (self) self->OnFadeOutComplete();
    };
    // One way back is taken, in this order: turning to the stored rotation, finishing at once when
    // no start scale was set, or shrinking to the start scale. Turning back therefore leaves the
    // scale alone, and both glides use the fade-in duration.
    if (_resetRotationOnFadeOut && a) {
        a->RotateTo(_defaultRotation, _fadeInDuration, complete, _useLocalRotation);
    } else if (_startScale == -1.0f) {
        OnFadeOutComplete();
    } else if (a) {
        a->ScaleTo(_startScale, _fadeInDuration, complete);
    }
}

void MarsOverviewTransformAnimatorListener::OnFadeOutComplete() {
    // Switching the object off waits for the end of the glide, or the way back would not be seen.
    if (!_disableAnimatorOnFadeOutComplete) return;
    if (TransformAnimator* a = _transformAnimator.Get()) a->GetGameObject().SetActive(false);
}

}  // namespace Tenvar
