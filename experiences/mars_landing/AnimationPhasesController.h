#pragma once
// Runs the phases of one landing: plays "PhasesAnimation" on every state machine under its object,
// stops at each phase end (an animation event) and waits for the phase's interaction, resumes on
// success and crashes the lander on failure; drives the landing's audio and the scrolling ground.
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "experiences/mars_landing/AnimationPhaseConfig.h"
#include "experiences/mars_landing/LandingTypes.h"

namespace Rv {
class Animator;
}

namespace Tenvar {

class InteractionListener;
class MarsLander;
class MarsSurfaceScroller;
class ScrollingTerrain;

class AnimationPhasesController final : public Rv::Component, public Rv::AnimationEventReceiver {
public:
    static constexpr const char* kPhasesAnimation = "PhasesAnimation";

    AnimationPhasesController();

    // The argument is valid during the raise only; keep a Ref to hold on to it.
    Rv::Event<InteractionListener*> onPhaseCompleted;  ///< the new listener, or none
    Rv::Event<InteractionListener*> onInteractionCompleted;
    Rv::Event<InteractionListener*> onInteractionFailed;
    Rv::Event<> onPhasesFinished;
    Rv::Event<> onLanderDestroyAnimationComplete;

    // Scene data.
    RoverType _roverType = RoverType::NONE;
    Rv::Ref<Rv::Animator> _modelAnimator;
    std::vector<AnimationPhaseConfig> _phasesConfig;  ///< the last entry marks the landed state
    std::vector<Rv::Ref<Rv::GameObject>> _disableOnStart;
    std::string _initBackgroundAudio;
    std::string _ambientAudio;
    Rv::Ref<MarsLander> _marsLander;
    Rv::Ref<MarsSurfaceScroller> _surface;  ///< optional
    Rv::Ref<ScrollingTerrain> _scrollingTerrain;
    float _surfaceSpeed = 1.0f;  ///< animated
    float _surfaceScale = 1.0f;  ///< animated
    bool _autoComplete = false;  ///< not used
    float _startTime = 0.0f;     ///< seconds into "PhasesAnimation" where a run starts

    [[nodiscard]] RoverType GetRoverType() const noexcept { return _roverType; }
    [[nodiscard]] int CurrentPhaseID() const noexcept { return _currentPhaseID; }
    [[nodiscard]] InteractionListener* CurrentInteractionListener() const noexcept;
    [[nodiscard]] const AnimationPhaseConfig& CurrentPhaseConfig() const noexcept { return _currentPhaseConfig; }
    [[nodiscard]] bool IsInitialized() const noexcept { return isInitialized; }
    [[nodiscard]] const std::vector<Rv::Ref<Rv::Animator>>& Animators() const noexcept { return _animators; }
    [[nodiscard]] const Rv::AudioSourceHandle& MainAudioSource() const noexcept { return _mainAudioSource; }
    [[nodiscard]] const Rv::AudioSourceHandle& SecondAudioSource() const noexcept { return _secondAudioSource; }
    /// Between a failed interaction and the lander's crash report.
    [[nodiscard]] bool IsCrashing() const noexcept { return _crashing; }

    void StartAnimation();
    void ResetAnimation();
    /// From the animation: phase `phaseId` ended; ids outside the configured list are ignored.
    void PhaseCompleted(int phaseId);
    void ContinuePlaying();
    void StopPlaying();
    void SetAnimatorsSpeed(float speed);
    void SetAnimatorsTrigger(const std::string& name);
    void SetModelAnimatorTrigger(const std::string& name);
    Rv::AudioSourceHandle PlayOnMainAudiosource(const std::string& clipName);
    Rv::AudioSourceHandle PlayOnSecondAudiosource(const std::string& clipName);
    void FadeOutLanderAudio();
    void PlayLanderCrashAudioAndFX();
    void PlayOpportunityBounce();
    void PlayOpportunityUnpack();
    void PlayPerseveranceUnpack();
    void OnBeforeCloseLevel();

    /// Registers the animatable fields ("AnimationPhasesController._surfaceSpeed", "..._surfaceScale").
    static void RegisterAnimatedProperties();

protected:
    void LateUpdate() override;

private:
    void PlayPhasesAnimation();
    void HideDisableOnStart();
    void OnInteractionComplete(const Rv::Ref<InteractionListener>& listener);
    void OnInteractionFailed(const Rv::Ref<InteractionListener>& listener);
    void OnLanderDestroyAnimationComplete(unsigned run);
    void DestroyCurrentListener();
    void StopAudio();
    void PauseGround(bool pause);
    template <class T>
    InteractionListener* AddListener();

    bool isInitialized = false;
    std::vector<Rv::Ref<Rv::Animator>> _animators;
    int _currentPhaseID = 0;
    AnimationPhaseConfig _currentPhaseConfig;
    Rv::Ref<InteractionListener> _currentInteractionListener;
    Rv::AudioSourceHandle _mainAudioSource;
    Rv::AudioSourceHandle _secondAudioSource;
    // Main sounds replaced while still playing: no longer the main one, still stopped with the rest.
    std::vector<Rv::AudioSourceHandle> _releasedMainSources;
    Rv::RoutineHandle _secondFadeRoutine;
    bool _crashing = false;
    unsigned _run = 0;  // counts starts and resets, so a crash report from an earlier run is dropped
};

/// Sits on an animated object under a landing's root and forwards the animation's phase events.
class AnimationPhasesEventsBroadcaster final : public Rv::Component, public Rv::AnimationEventReceiver {
public:
    AnimationPhasesEventsBroadcaster();

    Rv::Ref<AnimationPhasesController> _controller;

    void PhaseCompleted(int phaseId);
    void StopPlaying();

protected:
    void OnEnable() override;
};

}  // namespace Tenvar
