// One frame of each arcade game in flight, with the whole app around it (hub, common UI, HUD):
// the lander falling and scrolling its terrain, and the orbit craft circling the Earth.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/scenes/AppScenes.h"
#include "app/scenes/LanderScene.h"
#include "app/scenes/MarsLandingScene.h"
#include "app/scenes/OrbitScene.h"
#include "bench/AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "experiences/lander/LanderController.h"
#include "experiences/lander/LanderGameplayView.h"
#include "experiences/lander/LanderLevelController.h"
#include "experiences/lander/LanderWorld.h"
#include "experiences/mars_landing/ARMarsLandingLevelController.h"
#include "experiences/mars_landing/AnimationPhasesController.h"
#include "experiences/mars_landing/MarsLandingWorld.h"
#include "experiences/orbit/SatelliteControler.h"
#include "experiences/orbit/SkyreachLevelController.h"

namespace {

template <typename T>
T* FindInScenes() {
    for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
        for (int i = 0; i < scene->RootCount(); ++i)
            if (T* found = scene->GetRoot(i)->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

/// The app started headless on a data folder of its own, then the game's scene on top.
struct GameApp {
    explicit GameApp(const char* sceneName)
        : dir(Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-bench-game")), runtime(platform) {
        Rv::Application::s = Rv::ApplicationState{};
        Rv::Application::s.contentPath = REDVALE_DEFAULT_CONTENT_DIR;
        Rv::Application::s.persistentDataPath = dir.string();
        Redvale::RegisterAppScenes();
        runtime.LoadSceneNow("Initialization", Rv::LoadSceneMode::Single);
        runtime.RunFrames(120);
        runtime.LoadSceneNow(sceneName, Rv::LoadSceneMode::Single);
        runtime.RunFrames(10);
    }
    ~GameApp() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    Rv::HeadlessPlatform platform;
    Rv::Runtime runtime;
};

void BM_LanderFrameInFlight(benchmark::State& state) {
    GameApp app(Redvale::LanderSceneName);
    auto* level = FindInScenes<Tenvar::LanderLevelController>();
    auto* view = FindInScenes<::LanderGameplayView>();
    auto* lander = FindInScenes<Tenvar::LanderController>();
    if (!level || !view || !lander) {
        state.SkipWithError("no lander scene");
        return;
    }
    level->OnARPlaced();
    view->Show(nullptr, true);
    app.runtime.RunFrames(2);
    view->StartGame();
    app.runtime.RunFrames(2);
    const Tenvar::LanderConfig config = Tenvar::ShippedLanderConfig();
    const float startY = lander->GetTransform().Position().y;
    const long before = RedvaleBench::AllocationCount();
    for (auto _ : state) {
        app.runtime.RunFrames(1);
        if (lander->GetTransform().Position().y < startY - 0.6f) {  // lift it back before it lands
            state.PauseTiming();
            Rv::Vector3 p = lander->GetTransform().Position();
            p.y = startY;
            lander->GetTransform().SetPosition(p);
            lander->Body()->SetVelocity(config.startVelocity);
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(RedvaleBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["landed"] = lander->LandingFinished() ? 1.0 : 0.0;
}
BENCHMARK(BM_LanderFrameInFlight)->Unit(benchmark::kMicrosecond);

void BM_OrbitFrameInFlight(benchmark::State& state) {
    GameApp app(Redvale::OrbitSceneName);
    auto* level = FindInScenes<Tenvar::SkyreachLevelController>();
    auto* craft = FindInScenes<Tenvar::SatelliteControler>();
    if (!level || !craft) {
        state.SkipWithError("no orbit scene");
        return;
    }
    level->OnARPlaced();  // places the stage and launches the craft round the Earth
    app.runtime.RunFrames(2);
    const long before = RedvaleBench::AllocationCount();
    for (auto _ : state) app.runtime.RunFrames(1);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(RedvaleBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["orbiting"] = craft->IsOrbiting() && !craft->IsDeath() ? 1.0 : 0.0;
}
BENCHMARK(BM_OrbitFrameInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The Mars landing during its entry: Perseverance's capsule coming down over the scrolling
// ground, before the first phase end (rewound there, so every frame measured is a descent frame).
void BM_MarsLandingFrameInDescent(benchmark::State& state) {
    GameApp app(Redvale::MarsLandingSceneName);
    auto* level = FindInScenes<Tenvar::ARMarsLandingLevelController>();
    if (!level) {
        state.SkipWithError("no landing scene");
        return;
    }
    // Shown as the placement would show it, without scanning the simulated room first.
    if (Tenvar::AnimationPhasesController* p = level->_perseverancePhases.Get())
        for (Rv::Transform* t = p->GetTransform().Parent(); t; t = t->Parent()) t->GetGameObject().SetActive(true);
    level->OnARPlaced();
    level->StartPerseveranceAnimation();
    app.runtime.RunFrames(30);
    Tenvar::AnimationPhasesController* phases = level->CurrentAnimationPhases();
    Rv::Animator* animator = phases ? phases->GetGameObject().GetComponent<Rv::Animator>() : nullptr;
    const auto seconds = [&] {
        const Rv::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        return info.normalizedTime * info.length;
    };
    if (!animator || animator->speed != 1.0f || phases->CurrentInteractionListener() || seconds() <= 0.0f) {
        state.SkipWithError("the landing is not descending");
        return;
    }
    const float rewindAt = Tenvar::LandingTimeline::Perseverance[0] - 0.5f;
    const long before = RedvaleBench::AllocationCount();
    long rewinds = 0;
    for (auto _ : state) {
        app.runtime.RunFrames(1);
        if (seconds() > rewindAt) {
            state.PauseTiming();
            animator->PlayInFixedTime(Tenvar::AnimationPhasesController::kPhasesAnimation, 0, 0.5f);
            app.runtime.RunFrames(1);
            ++rewinds;
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(RedvaleBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["descending"] = phases->CurrentInteractionListener() == nullptr && animator->speed == 1.0f ? 1.0 : 0.0;
    state.counters["rewinds"] = static_cast<double>(rewinds);
}
BENCHMARK(BM_MarsLandingFrameInDescent)->Unit(benchmark::kMicrosecond);

}  // namespace
