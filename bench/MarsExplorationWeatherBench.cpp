// One frame of the Mars exploration while the weather task runs (the whole app around it: hub,
// common UI, HUD with the weather panel): the readings move along their curves and the panel
// rewrites a value text only when its whole number changes.
#include <benchmark/benchmark.h>

#include "app/scenes/MarsExplorationScene.h"
#include "bench/AllocationCounter.h"
#include "bench/GameApp.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/panels/WeatherMeasurementPanel.h"
#include "experiences/mars_exploration/sequences/WeatherMeasurementAnimationSequence.h"

namespace {

using RedvaleBench::FindInScenes;
using RedvaleBench::GameApp;

/// The readings are still on their curves (the dust devil passing) and the panel shows them.
bool Measuring(const Tenvar::WeatherMeasurementAnimationSequence& weather, const Tenvar::WeatherMeasurementPanel& panel) {
    return Rv::Time::TimeScale() == 1.0f && !weather.IsMeasurementComplete() && weather.InteractionProgress() > 0.0f &&
           panel.IsVisible() && panel.Sequence() == &weather;
}

void BM_MarsExplorationFrameWeatherPanel(benchmark::State& state) {
    GameApp app(Redvale::MarsExplorationSceneName);
    auto* level = FindInScenes<Tenvar::ARMarsExplorerLevelController>();
    auto* weather = FindInScenes<Tenvar::WeatherMeasurementAnimationSequence>();
    auto* panel = FindInScenes<Tenvar::WeatherMeasurementPanel>();
    Tenvar::RoverController* rover = level ? level->Rover() : nullptr;
    if (!rover || !weather || !panel) {
        state.SkipWithError("the exploration has no weather task or panel");
        return;
    }
    // Shown as the placement would show it, without scanning the simulated room first.
    for (Rv::Transform* t = rover->GetTransform().Parent(); t; t = t->Parent()) t->GetGameObject().SetActive(true);
    level->OnARPlaced();
    rover->_ignoreDamage = true;
    app.runtime.RunFrames(120);
    // As the weather spot's task starts it (its object may wait hidden for its turn).
    weather->GetGameObject().SetActive(true);
    weather->StartAnimation(nullptr);
    app.runtime.RunFrames(60);  // the panel fades in; its texts reach their size
    if (!Measuring(*weather, *panel)) {
        state.SkipWithError("the weather readings are not running on the panel");
        return;
    }
    long restarts = 0, frames = 0, restartAllocations = 0;
    const long before = RedvaleBench::AllocationCount();
    for (auto _ : state) {
        app.runtime.RunFrames(1);
        // Started again before the readings settle, so every measured frame is a measuring one;
        // the new routine's allocation is not the frame's.
        if (++frames % 600 == 0) {
            state.PauseTiming();
            const long at = RedvaleBench::AllocationCount();
            weather->StartAnimation(nullptr);
            restartAllocations += RedvaleBench::AllocationCount() - at;
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(RedvaleBench::AllocationCount() - before - restartAllocations), benchmark::Counter::kAvgIterations);
    state.counters["measuring"] = Measuring(*weather, *panel) ? 1.0 : 0.0;
}
BENCHMARK(BM_MarsExplorationFrameWeatherPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
