// One frame of the Mars exploration with the rover driving (the whole app around it: hub, common
// UI, HUD), beside the bare physics step of the same scene; both report their allocations.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/scenes/MarsExplorationScene.h"
#include "bench/AllocationCounter.h"
#include "bench/GameApp.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Time.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/MarsExplorerDialogs.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverMovement.h"

namespace {

using RedvaleBench::FindInScenes;
using RedvaleBench::GameApp;

/// Continues an info dialog (a rock's warning) that paused the level, as the user would.
bool CloseDialog() {
    if (Rv::Time::TimeScale() != 0.0f) return false;
    if (auto* panel = FindInScenes<Tenvar::ExplorerWarningPanel>(); panel && panel->IsVisible()) panel->Continue();
    return true;
}

/// The scene placed and the rover driving up the first path, with damage off so the mission runs
/// for as long as the benchmark does (it is put back at the start before it reaches the spot).
Tenvar::RoverController* DrivingRover(GameApp& app) {
    auto* level = FindInScenes<Tenvar::ARMarsExplorerLevelController>();
    Tenvar::RoverController* rover = level ? level->Rover() : nullptr;
    if (!rover || !rover->Movement()) return nullptr;
    // Shown as the placement would show it, without scanning the simulated room first.
    for (Rv::Transform* t = rover->GetTransform().Parent(); t; t = t->Parent()) t->GetGameObject().SetActive(true);
    level->OnARPlaced();
    rover->_ignoreDamage = true;
    app.runtime.RunFrames(120);  // the first spot shows; buffers, trails and dust reach their size
    rover->Movement()->SetMovementInput({0.0f, 1.0f});
    for (int i = 0; i < 200; ++i) {
        app.runtime.RunFrames(1);
        (void)CloseDialog();
    }
    return rover;
}

bool Driving(const Tenvar::RoverController& rover) {
    const Tenvar::RoverMovement& m = *rover.Movement();
    return Rv::Time::TimeScale() == 1.0f && rover.IsControlEnabled() && m.CurrentMovementType() == Tenvar::RoverMovement::MovementType::FORWARD &&
           std::abs(m.CurrentSpeed()) > 0.05f;
}

void BM_MarsExplorationFrameDriving(benchmark::State& state) {
    GameApp app(Redvale::MarsExplorationSceneName);
    Tenvar::RoverController* rover = DrivingRover(app);
    if (!rover || !Driving(*rover)) {
        state.SkipWithError("the rover is not driving");
        return;
    }
    Rv::Transform& t = rover->GetTransform();
    const glm::vec3 start = t.Position();
    const glm::quat heading = t.Rotation();
    long dialogs = 0, returns = 0, frames = 0;
    const long before = RedvaleBench::AllocationCount();
    for (auto _ : state) {
        app.runtime.RunFrames(1);
        if (Rv::Time::TimeScale() == 0.0f || ++frames % 400 == 0) {
            state.PauseTiming();
            dialogs += CloseDialog() ? 1 : 0;
            if (frames % 400 == 0) {
                t.SetPosition(start);
                t.SetRotation(heading);
                ++returns;
            }
            state.ResumeTiming();
        }
    }
    state.counters["dialogs"] = static_cast<double>(dialogs);
    state.counters["returns"] = static_cast<double>(returns);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(RedvaleBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["driving"] = Driving(*rover) ? 1.0 : 0.0;
}
BENCHMARK(BM_MarsExplorationFrameDriving)->Unit(benchmark::kMicrosecond);

// The physics step alone (the wheels, the terrain, the rocks' and hazards' triggers), on the same
// scene with the rover driving.
void BM_MarsExplorationPhysicsStep(benchmark::State& state) {
    GameApp app(Redvale::MarsExplorationSceneName);
    Tenvar::RoverController* rover = DrivingRover(app);
    if (!rover || !Driving(*rover)) {
        state.SkipWithError("the rover is not driving");
        return;
    }
    Rv::PhysicsWorld& world = Rv::PhysicsWorld::Get();
    const long before = RedvaleBench::AllocationCount();
    for (auto _ : state) world.OnPhysicsStep(0.02f);
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(RedvaleBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MarsExplorationPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
