// One frame of each arcade game in flight, with the whole app around it (hub, common UI, HUD):
// the lander falling and scrolling its terrain, and the orbit craft circling the Earth.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/scenes/AppScenes.h"
#include "app/scenes/LanderScene.h"
#include "app/scenes/OrbitScene.h"
#include "bench/AllocationCounter.h"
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
