/*
 * Maps three named animation events to one-shot sounds. OnEnable also collects and disables the
 * rotation sounds below the object, and the rope-break event switches that same list back on.
 */
#include "experiences/portal_and_models/PortalLandingAnimationEvents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "services/audio/TransformRotationAudio.h"

PortalLandingAnimationEvents::PortalLandingAnimationEvents() {
    RegisterAnimationEvent("PlayDrop", [this] { PlayDrop(); });
    RegisterAnimationEvent("PlayLand", [this] { PlayLand(); });
    RegisterAnimationEvent("PlayRopesBreak", [this] { PlayRopesBreak(); });
}

// Clearing first keeps a second enable from listing a component twice.
void PortalLandingAnimationEvents::OnEnable() {
    // The rover's parts stay silent until the ropes break.
    _transformsAudio.clear();
    for (Tenvar::TransformRotationAudio* a : GetGameObject().GetComponentsInChildren<Tenvar::TransformRotationAudio>(true)) {
        a->SetEnabled(false);
        _transformsAudio.emplace_back(a);
    }
}

// A missing source or clip just leaves that event silent.
void PortalLandingAnimationEvents::PlayOnce(const std::shared_ptr<const Rv::AudioClip>& clip) {
    Rv::AudioSource* source = audioSource.Get();
    if (source && clip) source->PlayOneShot(clip);
}

void PortalLandingAnimationEvents::PlayDrop() { PlayOnce(_dropAudio); }

void PortalLandingAnimationEvents::PlayLand() { PlayOnce(_landAudio); }

void PortalLandingAnimationEvents::PlayRopesBreak() {
    PlayOnce(_ropesBreakAudio);
    // The references are checked again here because a part may have gone since OnEnable.
    for (const auto& a : _transformsAudio)
        if (Tenvar::TransformRotationAudio* audio = a.Get()) audio->SetEnabled(true);
}
