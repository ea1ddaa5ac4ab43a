// A frame of each rovers overview in its heaviest state: the AR one placed with Perseverance
// driving; the flat one on Perseverance's arm hotspot once the camera's glide has ended, the part
// glowing and the description up (the whole app around each).
#include <benchmark/benchmark.h>

#include "app/scenes/RoversOverviewScene.h"
#include "bench/AllocationCounter.h"
#include "bench/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverMovement.h"
#include "experiences/rovers_overview/ARMarsRoversOverviewFlatLevelController.h"
#include "experiences/rovers_overview/ARMarsRoversOverviewLevelController.h"
#include "experiences/rovers_overview/RoverSpots.h"
#include "ui/highlight/MaterialHighlight.h"

namespace {

using RedvaleBench::FindInScenes;
using RedvaleBench::GameApp;

// The spot id is used twice: to move the camera there and to check in OnArmHotspot that it
// arrived.
constexpr int kArmHotspot = 2;

// True only while the current rover is Perseverance, its vehicle exists with control enabled, and
// its object and all its parents are active. It is asked twice: before timing, to refuse a wrong
// scene, and after it, to report whether the state lasted.
bool PerseveranceDriving(const Tenvar::ARMarsRoversOverviewLevelController& level) {
    const Tenvar::MachineController* vehicle = level.CurrentVehicle();
    return level.CurrentRoverType() == Tenvar::RoverType::PERSEVERANCE && vehicle && vehicle->IsControlEnabled() &&
           vehicle->GetGameObject().ActiveInHierarchy();
}

void BM_RoversOverviewARFramePerseveranceDriving(benchmark::State& state) {
    GameApp app(Redvale::RoversOverviewARSceneName);
    auto* level = FindInScenes<Tenvar::ARMarsRoversOverviewLevelController>();
    auto* rover = level ? dynamic_cast<Tenvar::RoverController*>(level->CurrentVehicle()) : nullptr;
    // The parents have to be switched on as well, since an object under an inactive parent does
    // not count as active in the hierarchy and PerseveranceDriving would fail.
    if (rover) {
        // Placed as the placement would show it, the stick held forward.
        for (Rv::Transform* t = rover->GetTransform().Parent(); t; t = t->Parent()) t->GetGameObject().SetActive(true);
        level->OnARPlaced();
        // The input is set once and not repeated in the timed loop, so the measured frames rely on
        // it staying in force.
        if (Tenvar::RoverMovement* movement = rover->Movement()) movement->SetRelativeInput({0.0f, 1.0f});
        // Start-up and the first frames of driving are spent here, ahead of the allocation count
        // and the timing.
        app.runtime.RunFrames(120);
    }
    // The null tests come first, so the check dereferences the level only when it was found.
    if (!level || !rover || !PerseveranceDriving(*level)) {
        state.SkipWithError("Perseverance is not driving in the AR rovers overview");
        return;
    }
    const long before = RedvaleBench::AllocationCount();
    for (auto _ : state) app.runtime.RunFrames(1);
    // kAvgIterations divides the total by the number of iterations. With one frame per iteration,
    // 500 allocations over 250 iterations read as 2 per frame.
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(RedvaleBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["driving"] = PerseveranceDriving(*level) ? 1.0 : 0.0;
}
BENCHMARK(BM_RoversOverviewARFramePerseveranceDriving)->Unit(benchmark::kMicrosecond);

// A spot can be absent or have no highlight, so both pointers are tested before asking whether it
// pulses. The pulse separates a part that is lit from a spot that is merely selected.
bool OnArmHotspot(const Tenvar::ARMarsRoversOverviewFlatLevelController& level) {
    const Tenvar::RoverSpot* spot = level.CurrentRoverSpot();
    return level.CurrentRoverType() == Tenvar::RoverType::PERSEVERANCE && level.GetCurrentSpotID() == kArmHotspot && spot &&
           spot->partHighlight && spot->partHighlight->IsPulsing();
}

void BM_RoversOverviewFlatFrameArmHotspot(benchmark::State& state) {
    GameApp app(Redvale::RoversOverviewFlatSceneName);
    auto* level = FindInScenes<Tenvar::ARMarsRoversOverviewFlatLevelController>();
    if (level) {
        // The rover is chosen before the hotspot, because the focus call applies to whichever
        // rover is current.
        level->EnablePerseverence();
        level->FocusOnCurrentRoverSpot(kArmHotspot);
        app.runtime.RunFrames(150);  // the glide ends
    }
    if (!level || !OnArmHotspot(*level)) {
        state.SkipWithError("the flat rovers overview is not on Perseverance's arm");
        return;
    }
    const long before = RedvaleBench::AllocationCount();
    for (auto _ : state) app.runtime.RunFrames(1);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(RedvaleBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    // Reads 0 if the view left the arm during the timed frames, in which case the figures describe
    // some other state.
    state.counters["arm"] = OnArmHotspot(*level) ? 1.0 : 0.0;
}
BENCHMARK(BM_RoversOverviewFlatFrameArmHotspot)->Unit(benchmark::kMicrosecond);

}  // namespace
