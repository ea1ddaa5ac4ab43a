/*
 * Plays the launch animation and its sound together, restarting both on every call. A gameplay
 * reset runs the base class's reset and then goes through the same launch path, so a replay
 * behaves like a first launch apart from the analytics event.
 */
#include "experiences/model_scenes/ARSaturnLevelController.h"

#include "core/app/AppManager.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace Tenvar {

void ARSaturnLevelController::Initialize() {
    ARLevelController::Initialize();
    // The launch waits for the user's button; placing needs nothing of the level.
    if (ARSceneManager* manager = _arSceneManager.Get()) {
        _placing[0] = manager->ARScenePlacingStarted.Subscribe([] {}, *this);
        _placing[1] = manager->ARScenePlacingFinished.Subscribe([] {}, *this);
    }
}

void ARSaturnLevelController::LaunchAnimation() {
    Rv::Debug::Log("[RocketLaunch] launch");
    if (!_launchEventSent) {
        if (auto* log = Engine::AppManager::AnalyticsLog()) log->LogEvent(AnalyticsEvent::rocket_launched);
        // Set even when there is no analytics log, so later launches do not send the event either.
        _launchEventSent = true;
    }
    if (Rv::Animation* animation = _animation.Get()) {
        // Stopping first makes a launch already under way start over.
        animation->Stop();
        animation->Play();
    }
    if (Rv::AudioSource* audio = _audio.Get()) {
        audio->Stop();
        audio->Play();
    }
}

void ARSaturnLevelController::OnGameplayReset() {
    ARLevelController::OnGameplayReset();
    Rv::Debug::Log("[RocketLaunch] replay");
    LaunchAnimation();
}

}  // namespace Tenvar
