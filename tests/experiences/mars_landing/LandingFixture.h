/*
 * Builds a playable landing in code and records what comes out of it. Build wires the hub, the rig
 * and scrollers, an animator clip and the level together; the clip's events end the phases, and
 * the level's events then append to `results` and `waits` while the analytics service appends to
 * `sent`. A test calls Build once, picks a landing, steps frames with RunUntil or WaitForListener
 * and reads those lists. Derived fixtures with a stage of their own can call
 * PrepareAudioAndAnimation and BuildHub without Build.
 */
#pragma once
// A small landing as a scene has it: a hub (input, audio, save, analytics that records), the level,
// and one landing root whose state machine plays a "PhasesAnimation" of a few seconds with a phase
// end each second, a lander under an animated rig, and the two ground scrollers.
#include <memory>
#include <string>
#include <vector>

#include "core/app/AppManager.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "experiences/mars_landing/ARMarsLandingLevelController.h"
#include "experiences/mars_landing/AnimationPhasesController.h"
#include "experiences/mars_landing/InteractionListener.h"
#include "experiences/mars_landing/MarsLander.h"
#include "experiences/mars_landing/MarsSurfaceScroller.h"
#include "experiences/mars_landing/ScrollingTerrain.h"
#include "input/GlobalInput.h"
#include "services/analytics/AnalyticsController.h"
#include "services/audio/RedvaleAudioClips.h"
#include "services/audio/RedvaleAudioManager.h"
#include "tests/support/UiFixture.h"

namespace Tenvar::Testing {

/// Ready at once; remembers each event with its first parameter ("name" or "name:value").
class LandingAnalytics final : public IAnalyticsService {
public:
    // Not owned, and dereferenced unchecked by the LogEvent overloads, so it must be set before
    // the first event; BuildHub points it at the fixture's list.
    std::vector<std::string>* sent = nullptr;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override { done(DependencyStatus::Available); }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(std::string_view name) override { sent->emplace_back(name); }
    // The number is dropped, so an event with a numeric value is recorded by its bare name.
    void LogEvent(std::string_view name, std::string_view, int64_t) override { sent->emplace_back(name); }
    // Only a string in the first parameter is kept: "landing_selected" with "OPPORTUNITY" becomes
    // "landing_selected:OPPORTUNITY", while a number in that place, or no parameters, leaves just
    // the name.
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> p) override {
        std::string line(name);
        if (!p.empty())
            if (const auto* v = std::get_if<std::string>(&p[0].value)) line += ":" + *v;
        sent->push_back(std::move(line));
    }
    // Neither callback is called, so a test must not wait for an answer.
    void FetchDataPrivacyPage(std::function<void(std::string)>, std::function<void(std::string)>) override {}
};

class LandingFixture : public Rv::Testing::UiFixture {
protected:
    /// Phase ends of the small landing, one a second from 1 s on.
    static constexpr float kPhaseSpacing = 1.0f;

    // The clip library is reached through static calls and outlives the fixture, so it is emptied
    // here to keep one test's clips from the next.
    ~LandingFixture() override { Rv::AudioClipLibrary::Clear(); }

    // Runs before the objects are built, because the clip made in Build addresses controller
    // fields by name.
    void PrepareAudioAndAnimation() {
        AnimationPhasesController::RegisterAnimatedProperties();
        mixer.AddGroup("UI", 0.0f);
        mixer.AddGroup("Enviro", 0.0f);
    }

    /// The hub a landing scene has: analytics that record, the save, input, audio and the app;
    /// built in the caller's build scope.
    void BuildHub() {
        Rv::GameObject& hub = Make("Hub");
        auto service = std::make_shared<LandingAnalytics>();
        service->sent = &sent;
        // The lambda holds the shared pointer by value, so the service lives on after BuildHub
        // returns.
        hub.AddComponent<AnalyticsController>([service](AnalyticsController& a) { a.service = service; });
        save = hub.AddComponent<Engine::RedvaleSaveManager>([](Engine::RedvaleSaveManager& m) {
            m.config = std::make_shared<const SaveSystem::SaveSystemConfig>();
        });
        input = hub.AddComponent<GlobalInput>();
        hub.AddComponent<RedvaleAudioManager>(
            [](RedvaleAudioManager& a) { a._config = RedvaleAudioClips::MakeShippedConfig(); });
        hub.AddComponent<Engine::AppManager>(
            [](Engine::AppManager& a) { a._appConfig = std::make_shared<Engine::AppConfig>(); });
    }

    /// Builds the hub, the level and a landing whose phases are `phases` (ids set in order).
    void Build(std::vector<AnimationPhaseConfig> phases) {
        PrepareAudioAndAnimation();
        // Stays open to the end of Build, so references between objects and the subscriptions to
        // the level are in place when the scope closes.
        Rv::Runtime::BuildScope build;
        BuildHub();
        Rv::GameObject& root = Make("Landing");
        Rv::GameObject& rig = Make("Rig", &root.GetTransform());
        Rv::GameObject& landerObject = Make("Lander", &rig.GetTransform());
        // A flat curve of 1 keeps the fail scale the same at each point from 0 to 1.
        lander = landerObject.AddComponent<MarsLander>([](MarsLander& l) {
            l._failScaleEvaluate = Rv::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        });
        Rv::GameObject& surfaceObject = Make("Surface", &root.GetTransform());
        Rv::GameObject& anchor = Make("Anchor", &surfaceObject.GetTransform());
        Rv::GameObject& chunk1 = Make("Chunk1", &anchor.GetTransform());
        Rv::GameObject& chunk2 = Make("Chunk2", &anchor.GetTransform());
        // Sets the chunks 2 units apart, with the second left at the anchor's origin.
        chunk1.GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
        surface = surfaceObject.AddComponent<MarsSurfaceScroller>([&](MarsSurfaceScroller& s) {
            s._chunksAnchor = &anchor;
            s._chunk1 = &chunk1;
            s._chunk2 = &chunk2;
        });
        terrain = Make("Terrain", &root.GetTransform()).AddComponent<ScrollingTerrain>();

        // Whatever ids the caller gave are overwritten by the index, which is also the number the
        // matching clip event carries.
        for (size_t i = 0; i < phases.size(); ++i) phases[i]._id = static_cast<int>(i);
        // Taken before `phases` is moved into the controller below; reading the size after that
        // would be unreliable.
        const int count = static_cast<int>(phases.size());
        auto clip = std::make_shared<Rv::AnimationClip>(AnimationPhasesController::kPhasesAnimation);
        // The rig sinks from 10 to 0 over the whole clip: with three phases it stands at 5 after
        // 1.5 s.
        clip->SetCurve("Rig", "localPosition.y", Rv::AnimationCurve::Linear(0.0f, 10.0f, kPhaseSpacing * count, 0.0f));
        // The empty path means the animator's own object, which also holds the phases controller
        // whose fields are driven.
        clip->SetCurve("", "AnimationPhasesController._surfaceSpeed",
                       Rv::AnimationCurve::Linear(0.0f, 0.0f, kPhaseSpacing * count, 1.0f));
        clip->SetCurve("", "AnimationPhasesController._surfaceScale",
                       Rv::AnimationCurve::Linear(0.0f, 1.0f, kPhaseSpacing * count, 3.0f));
        // Three phases give events at 1, 2 and 3 s with the numbers 0, 1 and 2, the last one right
        // at the end of the curves.
        for (int i = 0; i < count; ++i)
            clip->AddEvent({.time = kPhaseSpacing * static_cast<float>(i + 1), .functionName = "PhaseCompleted", .intParameter = i});
        auto machine = std::make_shared<Rv::AnimatorController>("Landing");
        machine->layers.push_back({.states = {{.name = AnimationPhasesController::kPhasesAnimation, .motion = clip}}});
        animator = root.AddComponent<Rv::Animator>([&](Rv::Animator& a) { a.SetController(machine); });
        root.AddComponent<AnimationPhasesEventsBroadcaster>();
        // The phases are moved out of Build's parameter here, so nothing below may read it.
        phasesController = root.AddComponent<AnimationPhasesController>([&](AnimationPhasesController& c) {
            c._roverType = RoverType::OPPORTUNITY;
            c._phasesConfig = std::move(phases);
            c._marsLander = lander;
            c._surface = surface;
            c._scrollingTerrain = terrain;
        });
        // Both choices lead to the same controller, so either list item plays this landing, and it
        // reports itself as OPPORTUNITY.
        level = Make("Level").AddComponent<ARMarsLandingLevelController>([&](ARMarsLandingLevelController& l) {
            l._currentSceneID = SceneID::Level1;
            l._opportunityPhases = phasesController;
            l._perseverancePhases = phasesController;
        });
        // An outcome and its dialog arrive as separate entries, so a test can check the pause
        // between them.
        level->OnGameSuccess.Subscribe([this] { results.push_back("success"); });
        level->OnGameFailed.Subscribe([this] { results.push_back("failed"); });
        level->OnGameSuccessDelayed.Subscribe([this] { results.push_back("success dialog"); });
        level->OnGameFailedDelayed.Subscribe([this] { results.push_back("failed dialog"); });
        level->OnGameReset.Subscribe([this] { results.push_back("reset"); });
        // A phase end without a listener is recorded as NONE, which lets a test see that the phase
        // passed without a wait.
        level->onPhaseCompleted.Subscribe([this](InteractionListener* l) { waits.push_back(l ? l->Type() : InteractionType::NONE); });
    }

    static AnimationPhaseConfig Phase(InteractionType type) {
        AnimationPhaseConfig c;
        c._interactionType = type;
        return c;
    }

    // Null while no phase waits for the player.
    InteractionListener* Listener() const { return phasesController->CurrentInteractionListener(); }
    // Null also when the current listener is of another type, so a test must know which phase it
    // is in before dereferencing.
    template <class T>
    T* ListenerAs() const { return dynamic_cast<T*>(Listener()); }

    /// Frames until `done` holds or `seconds` pass; true when it held.
    template <class F>
    bool RunUntil(F&& done, double seconds) {
        // Counts 60 frames to a second: 2.0 s allows 120 frames. The condition is tested before
        // each frame and once more after the last, so a change made by the final frame still
        // counts.
        for (int i = 0, n = static_cast<int>(seconds * 60.0); i < n; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool WaitForListener(double seconds = 5.0) { return RunUntil([this] { return Listener() != nullptr; }, seconds); }

    // The state's normalized time multiplied by its length gives seconds: 0.5 of a 4 s state is 2
    // s.
    [[nodiscard]] float StateTime() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime * animator->GetCurrentAnimatorStateInfo(0).length; }

    // Needs `runtime`, which comes from the base fixture and so exists before this member is
    // constructed.
    Rv::AudioMixer mixer{runtime};
    std::vector<std::string> sent;
    std::vector<std::string> results;
    std::vector<InteractionType> waits;
    Rv::Ref<Engine::RedvaleSaveManager> save;
    Rv::Ref<GlobalInput> input;
    Rv::Ref<MarsLander> lander;
    Rv::Ref<MarsSurfaceScroller> surface;
    Rv::Ref<ScrollingTerrain> terrain;
    Rv::Ref<Rv::Animator> animator;
    Rv::Ref<AnimationPhasesController> phasesController;
    Rv::Ref<ARMarsLandingLevelController> level;
};

}  // namespace Tenvar::Testing
