/*
 * Moves a landing through its phases by freezing and releasing a shared set of animators. An
 * animation event reaches the broadcaster, which hands it to the controller it found among its
 * ancestors; the controller sets the animators' speed to 0 and attaches one listener for that
 * phase. The listener answers through callbacks that carry a reference to itself, so an outcome
 * counts only while that listener is still current. Success sets the speed back to 1, while
 * failure passes control to the lander until its crash report returns. StartAnimation has to run
 * first, because it gathers the animators that the other methods act on.
 */
#include "experiences/mars_landing/AnimationPhasesController.h"

#include <algorithm>

#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/math/Random.h"
#include "experiences/mars_landing/EngineSetupInteractionListener.h"
#include "experiences/mars_landing/FocusOnTransformInteractionListener.h"
#include "experiences/mars_landing/HorizonSetupInteractionListener.h"
#include "experiences/mars_landing/MarsLander.h"
#include "experiences/mars_landing/MarsSurfaceScroller.h"
#include "experiences/mars_landing/PowerUpInteractionListener.h"
#include "experiences/mars_landing/ScrollingTerrain.h"
#include "experiences/mars_landing/SwipeInteractionListener.h"
#include "experiences/mars_landing/TapAndHoldInteractionListener.h"
#include "experiences/mars_landing/TapInteractionListener.h"
#include "services/analytics/AnalyticsController.h"
#include "services/audio/RedvaleAudioManager.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

namespace {

// Yields an empty handle when there is no audio manager, so callers test the handle before
// touching the source.
Rv::AudioSourceHandle Play2D(const std::string& clip) {
    auto* audio = Engine::AppManager::Audio();
    return audio ? audio->PlaySound2D(clip, 1.0f) : Rv::AudioSourceHandle{};
}

// A phase without a task name leaves no analytics event, whether it succeeds or fails.
void LogTask(AnalyticsEvent type, const std::string& taskName) {
    if (taskName.empty()) return;
    if (auto* log = Engine::AppManager::AnalyticsLog())
        log->LogEvent(type, AnalyticsController::parameterTaskName, taskName);
}

}  // namespace

// The strings are the names by which animation events find these handlers, so renaming one here
// means renaming it in the animations too. The end of a phase is not among them: it arrives
// through the broadcaster.
AnimationPhasesController::AnimationPhasesController() {
    RegisterAnimationEvent("ContinuePlaying", [this] { ContinuePlaying(); });
    RegisterAnimationEventFloat("SetAnimatorsSpeed", [this](float s) { SetAnimatorsSpeed(s); });
    RegisterAnimationEventString("SetAnimatorsTrigger", [this](const std::string& n) { SetAnimatorsTrigger(n); });
    RegisterAnimationEventString("SetModelAnimatorTrigger",
                                 [this](const std::string& n) { SetModelAnimatorTrigger(n); });
    RegisterAnimationEventString("PlayOnMainAudiosource",
                                 [this](const std::string& n) { (void)PlayOnMainAudiosource(n); });
    RegisterAnimationEventString("PlayOnSecondAudiosource",
                                 [this](const std::string& n) { (void)PlayOnSecondAudiosource(n); });
    RegisterAnimationEvent("FadeOutLanderAudio", [this] { FadeOutLanderAudio(); });
    RegisterAnimationEvent("PlayLanderCrashAudioAndFX", [this] { PlayLanderCrashAudioAndFX(); });
    RegisterAnimationEvent("PlayOpportunityBounce", [this] { PlayOpportunityBounce(); });
    RegisterAnimationEvent("PlayOpportunityUnpack", [this] { PlayOpportunityUnpack(); });
    RegisterAnimationEvent("PlayPerseveranceUnpack", [this] { PlayPerseveranceUnpack(); });
}

// The setters only store the value; LateUpdate passes it on to the ground objects.
void AnimationPhasesController::RegisterAnimatedProperties() {
    Rv::AnimatedProperty::RegisterField<AnimationPhasesController>(
        "AnimationPhasesController", "_surfaceSpeed", [](AnimationPhasesController& c, float v) { c._surfaceSpeed = v; });
    Rv::AnimatedProperty::RegisterField<AnimationPhasesController>(
        "AnimationPhasesController", "_surfaceScale", [](AnimationPhasesController& c, float v) { c._surfaceScale = v; });
}

InteractionListener* AnimationPhasesController::CurrentInteractionListener() const noexcept {
    return _currentInteractionListener.Get();
}

void AnimationPhasesController::StartAnimation() {
    GetGameObject().SetActive(true);
    // The animators are gathered on the first start only, so one added under this object later is
    // not driven by the controller.
    if (!isInitialized) {
        for (Rv::Animator* a : GetGameObject().GetComponentsInChildren<Rv::Animator>(true))
            _animators.emplace_back(a);
        isInitialized = true;
    }
    // A new run number makes a crash report still pending from an earlier run fail its check in
    // OnLanderDestroyAnimationComplete.
    ++_run;
    _crashing = false;
    PlayPhasesAnimation();
    HideDisableOnStart();
    if (!_initBackgroundAudio.empty()) (void)PlayOnMainAudiosource(_initBackgroundAudio);
    if (!_ambientAudio.empty()) (void)PlayOnSecondAudiosource(_ambientAudio);
}

void AnimationPhasesController::PlayPhasesAnimation() {
    for (const auto& ref : _animators)
        if (Rv::Animator* a = ref.Get()) {
            // A phase end leaves the speed at 0, so a replay would stand still without this.
            a->speed = 1.0f;
            a->PlayInFixedTime(kPhasesAnimation, 0, _startTime);
        }
}

void AnimationPhasesController::HideDisableOnStart() {
    for (const auto& ref : _disableOnStart)
        if (Rv::GameObject* go = ref.Get()) go->SetActive(false);
}

// The scroller and the terrain get the same two values, so a scene may use either or both.
void AnimationPhasesController::LateUpdate() {
    if (MarsSurfaceScroller* s = _surface.Get()) {
        s->SetScale(_surfaceScale);
        s->SetSpeed(_surfaceSpeed);
    }
    if (ScrollingTerrain* t = _scrollingTerrain.Get()) {
        t->SetScale(_surfaceScale);
        t->SetSpeed(_surfaceSpeed);
    }
}

template <class T>
InteractionListener* AnimationPhasesController::AddListener() {
    return GetGameObject().AddComponent<T>();
}

void AnimationPhasesController::PhaseCompleted(int phaseId) {
    const int count = static_cast<int>(_phasesConfig.size());
    if (phaseId < 0 || phaseId >= count) {
        Rv::Debug::LogError(Rv::Str("[AnimationPhasesController] phase ", phaseId, " is not one of the ", count,
                                    " configured phases"));
        return;
    }
    // A failure can set the model animator running again, so phase ends may still arrive during a
    // crash; they must not attach a new listener.
    if (_crashing) return;
    _currentPhaseID = phaseId;
    _currentPhaseConfig = _phasesConfig[static_cast<size_t>(phaseId)];
    // Everything is frozen before the listener exists; OnInteractionComplete lifts the freeze.
    SetAnimatorsSpeed(0.0f);
    // The last configured entry has no interaction. With 4 phases, ids 0 to 2 can attach a
    // listener and id 3 ends the landing.
    if (phaseId < count - 1) {
        DestroyCurrentListener();  // a phase end never leaves an earlier listener behind
        InteractionListener* listener = nullptr;
        switch (_currentPhaseConfig._interactionType) {
            case InteractionType::NONE: break;
            case InteractionType::HORIZON_SETUP: listener = AddListener<HorizonSetupInteractionListener>(); break;
            case InteractionType::FOCUS_ON_TRANSFORM:
                listener = AddListener<FocusOnTransformInteractionListener>();
                break;
            case InteractionType::TAP: listener = AddListener<TapInteractionListener>(); break;
            case InteractionType::TAP_AND_HOLD: listener = AddListener<TapAndHoldInteractionListener>(); break;
            case InteractionType::ENGINE_SETUP: listener = AddListener<EngineSetupInteractionListener>(); break;
            case InteractionType::POWER_UP: listener = AddListener<PowerUpInteractionListener>(); break;
            // Any interaction type without its own case is handled as a swipe.
            default: listener = AddListener<SwipeInteractionListener>(); break;
        }
        if (listener) {
            const Rv::Ref<InteractionListener> ref(listener);
            // Set before Initialize, so that an outcome reported from inside that call already
            // matches the current listener and is not dropped.
            _currentInteractionListener = ref;
            listener->Initialize(
                this, _currentPhaseConfig, [this, ref] { OnInteractionComplete(ref); },
                [this, ref] { OnInteractionFailed(ref); }, nullptr);
        } else {
            // With no listener the current reference is null as well, so the null argument passes
            // the identity check and the animators go from 0 back to 1 within this same call.
            OnInteractionComplete(nullptr);
        }
        // Raised after Initialize, so subscribers receive a listener that is already set up. For a
        // phase without interaction the argument is null and the animation is already running
        // again.
        onPhaseCompleted.Raise(_currentInteractionListener.Get());
    } else {
        // The animators keep the speed of 0 set above, so the landed pose holds while sound and
        // ground stop.
        StopAudio();
        PauseGround(true);
        onPhasesFinished.Raise();
    }
}

void AnimationPhasesController::OnInteractionComplete(const Rv::Ref<InteractionListener>& listener) {
    if (listener != _currentInteractionListener) return;  // an outcome of a listener no longer current
    // Null here means a phase without interaction: nothing is logged or raised, and only the
    // animators resume.
    if (InteractionListener* l = listener.Get()) {
        LogTask(AnalyticsEvent::landing_task_complete, l->Config().analyticsTaskName);
        // Subscribers get the pointer before the listener is destroyed; swapping this with the
        // next call would hand them a destroyed one.
        onInteractionCompleted.Raise(l);
        DestroyCurrentListener();
    }
    if (_currentPhaseID < static_cast<int>(_phasesConfig.size()))
        SetAnimatorsSpeed(1.0f);
    else
        StopPlaying();
}

// Ends the phase as a crash. The animators stay frozen, the main sound stops at once, and the
// second sound plays on until the lander reports that its crash is over.
void AnimationPhasesController::OnInteractionFailed(const Rv::Ref<InteractionListener>& listener) {
    if (listener != _currentInteractionListener || _crashing) return;
    _mainAudioSource.Stop();
    _mainAudioSource.Reset();
    InteractionListener* l = listener.Get();
    if (!l) return;
    // A copy, because the settings are still needed for the lander and the trigger after the
    // listener that holds them is destroyed.
    const AnimationPhaseConfig config = l->Config();
    LogTask(AnalyticsEvent::landing_failed, config.analyticsTaskName);
    // Must be set before the lander starts: without a lander the completion runs directly below,
    // and it returns early unless a crash is in progress.
    _crashing = true;
    onInteractionFailed.Raise(l);
    DestroyCurrentListener();
    // Captured by value, so the callback remembers the run it belongs to. If a crash starts in run
    // 3 and a reset makes the count 4, the late report compares 3 with 4 and is ignored.
    const unsigned run = _run;
    if (MarsLander* lander = _marsLander.Get())
        lander->StartDestroyAnimation([this, run] { OnLanderDestroyAnimationComplete(run); }, config.failMasterDelay,
                                      config.failLanderTargetScale, config.failLanderHeightOffset,
                                      config.enablePhysicOnFail, config.playCrash, config.crashAnim);
    else
        OnLanderDestroyAnimationComplete(run);
    // Only the model's animator gets its speed back here; the others remain at 0 during the crash.
    if (!config.triggerAnimation.empty()) SetModelAnimatorTrigger(config.triggerAnimation);
}

void AnimationPhasesController::OnLanderDestroyAnimationComplete(unsigned run) {
    // Several completion paths may be configured; the first one ends the crash.
    if (run != _run || !_crashing) return;
    // Cleared before the event is raised, so a second report of the same run stops at the check
    // above and subscribers already see the crash as over.
    _crashing = false;
    PauseGround(true);
    _secondAudioSource.Stop();
    _secondAudioSource.Reset();
    BehaviourExtensions::KillRoutine(*this, _secondFadeRoutine);
    onLanderDestroyAnimationComplete.Raise();
}

// Clearing the reference also disarms the old listener's callbacks, since the reference they carry
// no longer equals the current one.
void AnimationPhasesController::DestroyCurrentListener() {
    if (InteractionListener* l = _currentInteractionListener.Get()) Rv::Destroy(*l);
    _currentInteractionListener = nullptr;
}

// Rewinds to the start time with the animators running, restores the lander and lets the ground
// move again. It leaves the sounds silent; the background and ambient clips are started by
// StartAnimation only.
void AnimationPhasesController::ResetAnimation() {
    DestroyCurrentListener();
    ++_run;
    _crashing = false;
    _currentPhaseID = 0;
    _currentPhaseConfig = {};
    PlayPhasesAnimation();
    HideDisableOnStart();
    StopAudio();
    if (MarsLander* lander = _marsLander.Get()) lander->ResetState();
    PauseGround(false);
}

void AnimationPhasesController::PauseGround(bool pause) {
    if (MarsSurfaceScroller* s = _surface.Get()) s->SetPause(pause);
    if (ScrollingTerrain* t = _scrollingTerrain.Get()) t->SetPause(pause);
}

void AnimationPhasesController::StopAudio() {
    _mainAudioSource.Stop();
    _mainAudioSource.Reset();
    // Main sounds that were replaced while still audible are reachable only through this list.
    for (auto& s : _releasedMainSources) s.Stop();
    _releasedMainSources.clear();
    // The fade is killed along with its source, so no routine goes on ticking for a stopped sound.
    BehaviourExtensions::KillRoutine(*this, _secondFadeRoutine);
    _secondAudioSource.Stop();
    _secondAudioSource.Reset();
}

// Starting a new main clip does not cut off the one before it. A clip still playing moves to the
// released list and sounds on until it ends or StopAudio stops it; one that has finished is simply
// dropped.
Rv::AudioSourceHandle AnimationPhasesController::PlayOnMainAudiosource(const std::string& clipName) {
    if (_mainAudioSource && !_mainAudioSource.IsPlaying()) {
        _mainAudioSource.Stop();
        _mainAudioSource.Reset();
    }
    // Finished sources are pruned on every call, so the list does not grow with each clip over a
    // long run.
    std::erase_if(_releasedMainSources, [](const Rv::AudioSourceHandle& s) { return !s.IsPlaying(); });
    if (_mainAudioSource) _releasedMainSources.push_back(_mainAudioSource);
    _mainAudioSource = Play2D(clipName);
    return _mainAudioSource;
}

// Unlike the main channel, this one cuts its previous clip and brings the new one in from silence
// over one second.
Rv::AudioSourceHandle AnimationPhasesController::PlayOnSecondAudiosource(const std::string& clipName) {
    // The old fade goes first, so at most one fade routine is tracked at a time.
    BehaviourExtensions::KillRoutine(*this, _secondFadeRoutine);
    _secondAudioSource.Stop();
    _secondAudioSource = Play2D(clipName);
    if (Rv::AudioSource* s = _secondAudioSource.Get()) {
        s->volume = 0.0f;
        // The fade holds its own handle instead of reading the member, so it can only change the
        // volume of the source it was started for.
        const Rv::AudioSourceHandle source = _secondAudioSource;
        _secondFadeRoutine = BehaviourExtensions::TickFor(
            *this, 1.0f,
            [source](float progress) {
                if (Rv::AudioSource* a = source.Get()) a->volume = progress;
            },
            [source] {
                // Ends at exactly full volume, whatever the last progress value was.
                if (Rv::AudioSource* a = source.Get()) a->volume = 1.0f;
            });
    }
    return _secondAudioSource;
}

// Stops sound and animators but leaves the listener, the phase id and the ground as they are, so
// ContinuePlaying can resume the motion, though not the sounds.
void AnimationPhasesController::StopPlaying() {
    StopAudio();
    SetAnimatorsSpeed(0.0f);
}

void AnimationPhasesController::ContinuePlaying() { SetAnimatorsSpeed(1.0f); }

void AnimationPhasesController::SetAnimatorsSpeed(float speed) {
    for (const auto& ref : _animators)
        if (Rv::Animator* a = ref.Get()) a->speed = speed;
}

void AnimationPhasesController::SetAnimatorsTrigger(const std::string& name) {
    for (const auto& ref : _animators)
        if (Rv::Animator* a = ref.Get()) a->SetTrigger(name);
}

// Also sets the speed to 1, because at a phase end the model is frozen and the triggered animation
// would not advance.
void AnimationPhasesController::SetModelAnimatorTrigger(const std::string& name) {
    if (Rv::Animator* a = _modelAnimator.Get()) {
        a->SetTrigger(name);
        a->speed = 1.0f;
    }
}

void AnimationPhasesController::FadeOutLanderAudio() {
    if (MarsLander* lander = _marsLander.Get()) lander->FadeOutEngineSound(0.5f);
}

void AnimationPhasesController::PlayLanderCrashAudioAndFX() {
    if (MarsLander* lander = _marsLander.Get()) {
        lander->PlayCrash();
        lander->ShowCrashFx();
    }
}

void AnimationPhasesController::PlayOpportunityBounce() {
    (void)Play2D(Rv::Str("OpportunityBounce", Rv::Random::Range(1, 5)));
}

void AnimationPhasesController::PlayOpportunityUnpack() { (void)Play2D("OpportunityUnpack"); }

void AnimationPhasesController::PlayPerseveranceUnpack() { (void)Play2D("OpportunityUnpack"); }

// The engine sound belongs to the lander and is not covered by StopAudio, so it is faded
// separately.
void AnimationPhasesController::OnBeforeCloseLevel() {
    StopAudio();
    if (MarsLander* lander = _marsLander.Get()) lander->FadeOutEngineSound(0.5f);
}

AnimationPhasesEventsBroadcaster::AnimationPhasesEventsBroadcaster() {
    RegisterAnimationEventInt("PhaseCompleted", [this](int id) { PhaseCompleted(id); });
    RegisterAnimationEvent("StopPlaying", [this] { StopPlaying(); });
}

// A controller that is already assigned is kept. Otherwise the nearest ancestor with one wins, and
// this object itself is tried last.
void AnimationPhasesEventsBroadcaster::OnEnable() {
    if (_controller) return;
    for (Rv::Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<AnimationPhasesController>()) {
            _controller = Rv::Ref<AnimationPhasesController>(c);
            return;
        }
    if (auto* c = GetGameObject().GetComponent<AnimationPhasesController>()) _controller = Rv::Ref<AnimationPhasesController>(c);
}

// The event is dropped when no controller was found or it no longer exists.
void AnimationPhasesEventsBroadcaster::PhaseCompleted(int phaseId) {
    if (AnimationPhasesController* c = _controller.Get()) c->PhaseCompleted(phaseId);
}

void AnimationPhasesEventsBroadcaster::StopPlaying() {
    if (AnimationPhasesController* c = _controller.Get()) c->StopPlaying();
}

}  // namespace Tenvar
