/*
 * Switches one location between its resting look, a static model, and its active look with
 * animated objects, sound and a briefly highlighted object. Awake records the animated objects'
 * starting poses and then puts the location at rest; EnterLocation and ExitLocation swap the two
 * looks after that.
 */
#include "experiences/portal_and_models/PortalExperienceLocation.h"

#include "core/routines/BehaviourExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "ui/highlight/MaterialHighlight.h"

using Tenvar::Extensions::BehaviourExtensions;

std::array<Rv::Animator*, 3> PortalExperienceLocation::Animators() const noexcept {
    // The order is fixed: an animator's place here is also its index in the recorded poses. Empty
    // slots stay in as null.
    return {animator.Get(), animator2.Get(), animator3.Get()};
}

void PortalExperienceLocation::Awake() {
    const auto animators = Animators();
    for (size_t i = 0; i < animators.size(); ++i)
        if (const Rv::Animator* a = animators[i]) {
            // Taken before anything has been entered, so each later entry can undo whatever the
            // animation moved.
            const Rv::Transform& t = a->GetTransform();
            _initialPoses[i] = {t.Position(), t.Rotation()};
        }
    _audioSource = GetGameObject().AddComponent<Rv::AudioSource>([](Rv::AudioSource& s) { s.playOnAwake = false; });
    ExitLocation();
}

void PortalExperienceLocation::ExitLocation() {
    _entered = false;
    if (Rv::GameObject* model = staticModel.Get()) model->SetActive(true);
    for (Rv::Animator* a : Animators())
        if (a) a->GetGameObject().SetActive(false);
    if (Rv::AudioSource* source = _audioSource.Get()) source->Stop();
    // Hiding the location also ends its highlight: no pulse runs on a hidden object.
    CancelHide();
    // With the countdown cancelled, the object is hidden right now instead of when the delay would
    // have run out.
    HideGO();
}

void PortalExperienceLocation::EnterLocation() {
    Rv::Debug::Log(GetGameObject().Name());
    _entered = true;
    if (Rv::GameObject* model = staticModel.Get()) model->SetActive(false);
    const auto animators = Animators();
    for (size_t i = 0; i < animators.size(); ++i)
        if (Rv::Animator* a = animators[i]) {
            Rv::Transform& t = a->GetTransform();
            // The pose is restored while the object is still inactive, so it does not appear where
            // the last visit left it.
            t.SetPosition(_initialPoses[i].position);
            t.SetRotation(_initialPoses[i].rotation);
            a->GetGameObject().SetActive(true);  // its machine starts again from its default state
        }
    if (Rv::AudioSource* source = _audioSource.Get(); source && audioClip) {
        source->clip = audioClip;
        source->Play();
    }
    if (Rv::GameObject* show = goToShow.Get()) {
        show->SetActive(true);
        if (MaterialHighlight* highlight = materialHighlight.Get()) highlight->EnablePulseHighlight();
        // Entering again restarts the full 5 seconds: entries at 0 s and 3 s hide the object at 8
        // s, not at 5 s.
        CancelHide();
        _hideRoutine = BehaviourExtensions::Delay(*this, kShowSeconds, [this] { HideGO(); });
    }
}

void PortalExperienceLocation::HideGO() {
    // The pulse runs on the highlight's own object, which may outlive the hidden one: stop it.
    if (MaterialHighlight* highlight = materialHighlight.Get()) {
        highlight->DisablePulseHighlight();
        highlight->DisableHighlight();
    }
    if (Rv::GameObject* show = goToShow.Get()) show->SetActive(false);
}

void PortalExperienceLocation::CancelHide() { BehaviourExtensions::KillRoutine(*this, _hideRoutine); }
