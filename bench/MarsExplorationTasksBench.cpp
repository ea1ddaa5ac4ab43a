// Frames of the Mars exploration while a spot's task runs: the helicopter scanning the crater
// (flying, the scanner casting every frame, the bars following the battery) and the weather
// station's task at its spot; each reports its allocations.
#include <benchmark/benchmark.h>

#include <string>

#include "app/scenes/MarsExplorationScene.h"
#include "bench/AllocationCounter.h"
#include "bench/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/ExplorerInteractions.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/MarsExplorerDialogs.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/panels/WeatherMeasurementPanel.h"
#include "experiences/mars_exploration/sequences/WeatherMeasurementAnimationSequence.h"

namespace {

using RedvaleBench::FindInScenes;
using RedvaleBench::GameApp;

/// Continues an info dialog that paused the level, as the user would.
void CloseDialog() {
    if (Rv::Time::TimeScale() != 0.0f) return;
    if (auto* panel = FindInScenes<Tenvar::ExplorerWarningPanel>(); panel && panel->IsVisible()) panel->Continue();
}

/// `frames` frames, continuing every info dialog on the way.
void RunFrames(GameApp& app, int frames) {
    for (int i = 0; i < frames; ++i) {
        app.runtime.RunFrames(1);
        CloseDialog();
    }
}

/// The scene placed with its mission opening at `spotName` (a development start), then `frames`
/// frames. Null unless that spot is the mission's current one.
Tenvar::ARMarsExplorerLevelController* MissionAt(GameApp& app, const std::string& spotName, int frames) {
    auto* level = FindInScenes<Tenvar::ARMarsExplorerLevelController>();
    Tenvar::ExplorerSpots* spots = level ? level->_spots.Get() : nullptr;
    Tenvar::RoverController* rover = level ? level->Rover() : nullptr;
    if (!spots || !rover) return nullptr;
    for (size_t i = 0; i < spots->_spots.size(); ++i)
        if (const Tenvar::ExplorerSpot* spot = spots->_spots[i].Get(); spot && spot->GetGameObject().Name() == spotName)
            (void)spots->SetDevelopmentStart(static_cast<int>(i));
    level->_developerKeys = true;
    for (Rv::Transform* t = rover->GetTransform().Parent(); t; t = t->Parent()) t->GetGameObject().SetActive(true);
    level->OnARPlaced();
    rover->_ignoreDamage = true;
    RunFrames(app, frames);
    const Tenvar::ExplorerSpot* current = spots->CurrentSpot();
    return current && current->GetGameObject().Name() == spotName ? level : nullptr;
}

void BM_MarsExplorationFrameScan(benchmark::State& state) {
    GameApp app(Redvale::MarsExplorationSceneName);
    // A second to open the spot, the battery's recharge from empty, then up and away from the pad.
    Tenvar::ARMarsExplorerLevelController* level = MissionAt(app, "SpotScan", 90 + 800);
    Tenvar::HelicopterController* helicopter = level ? level->Helicopter() : nullptr;
    auto* scan = FindInScenes<Tenvar::TerrainScanExplorerInteraction>();
    if (!helicopter || !helicopter->Movement() || !scan) {
        state.SkipWithError("no scan spot");
        return;
    }
    helicopter->_ignoreEnergy = true;
    helicopter->Movement()->SetTargetNormalizedHeight(0.6f);
    RunFrames(app, 600);  // the rotor spins up (about 5.4 s), then the climb
    auto scanning = [&] {
        return scan->IsActive() && !scan->IsScanComplete() && level->CurrentControlType() == Tenvar::ARMarsExplorerLevelController::ControlType::HELICOPTER &&
               helicopter->Movement()->NormalizedHeight() > 0.3f;
    };
    if (!scanning()) {
        state.SkipWithError("the helicopter is not scanning in flight");
        return;
    }
    // Flying slowly towards the grid's side of the pad for the 300 frames measured (5 s).
    helicopter->Movement()->SetMovementInput({0.4f, 0.3f});
    const long before = RedvaleBench::AllocationCount();
    for (auto _ : state) {
        app.runtime.RunFrames(1);
        if (Rv::Time::TimeScale() == 0.0f) {
            state.PauseTiming();
            CloseDialog();
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(RedvaleBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["scanning"] = scanning() ? 1.0 : 0.0;
}
BENCHMARK(BM_MarsExplorationFrameScan)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_MarsExplorationFrameWeather(benchmark::State& state) {
    GameApp app(Redvale::MarsExplorationSceneName);
    Tenvar::ARMarsExplorerLevelController* level = MissionAt(app, "SpotWeather", 90);
    Tenvar::ExplorerSpot* spot = level ? level->_spots->CurrentSpot() : nullptr;
    auto* weather = spot ? spot->GetGameObject().GetComponentInChildren<Tenvar::WeatherMeasurementAnimationSequence>() : nullptr;
    auto* panel = FindInScenes<Tenvar::WeatherMeasurementPanel>();
    if (!weather || !panel) {
        state.SkipWithError("no weather spot");
        return;
    }
    // The rover brought to the spot: the task begins at the next check; the panel fades in.
    if (const Tenvar::DestinationPoint* p = spot->_startPoint.Get()) level->Rover()->GetTransform().SetPosition(p->GetTransform().Position());
    RunFrames(app, 90);
    // The task runs its readings (still on their curves) and the panel shows them.
    auto measuring = [&] {
        return spot->CurrentState() == Tenvar::ExplorerSpot::State::INTERACTION_PROCESS && Rv::Time::TimeScale() == 1.0f &&
               !weather->IsMeasurementComplete() && weather->InteractionProgress() > 0.0f && panel->IsVisible() &&
               panel->Sequence() == weather;
    };
    // Past the task's 25 % progress line: the frames measured lie between two of its lines.
    for (int i = 0; i < 600 && measuring() && weather->InteractionProgress() < 0.26f; ++i) app.runtime.RunFrames(1);
    if (!measuring() || weather->InteractionProgress() < 0.26f) {
        state.SkipWithError("the weather task is not running on its panel");
        return;
    }
    const long before = RedvaleBench::AllocationCount();
    // A fixed number of frames (3 s), all inside the readings' 13.3 s, before the 50 % line.
    for (auto _ : state) app.runtime.RunFrames(1);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(RedvaleBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["measuring"] = measuring() ? 1.0 : 0.0;
}
BENCHMARK(BM_MarsExplorationFrameWeather)->Unit(benchmark::kMicrosecond)->Iterations(180);

}  // namespace
