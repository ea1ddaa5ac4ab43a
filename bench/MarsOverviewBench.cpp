// One frame of the Mars overview at its busiest hotspot: the moons circling a turning Mars, with
// the hotspot's tooltip, the moon's panel and the navigation bar up (the whole app around it).
#include <benchmark/benchmark.h>

#include "app/scenes/MarsOverviewScene.h"
#include "bench/AllocationCounter.h"
#include "bench/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "experiences/mars_overview/ARMarsOverviewLevelController.h"
#include "experiences/mars_overview/MarsOverviewSpots.h"
#include "experiences/mars_overview/MarsOverviewTooltip.h"
#include "experiences/mars_overview/MarsOverviewTypes.h"
#include "experiences/mars_overview/PlanetController.h"

namespace {

using RedvaleBench::FindInScenes;
using RedvaleBench::GameApp;

constexpr int kMoons = static_cast<int>(Tenvar::MarsOverviewSpotType::MOONS) - 1;

/// Placed as the placement would show it, then on the moons' hotspot once its glides have ended.
Tenvar::MarsOverviewSpots* OnTheMoons(GameApp& app) {
    auto* level = FindInScenes<Tenvar::ARMarsOverviewLevelController>();
    Tenvar::MarsOverviewSpots* spots = level ? level->Spots() : nullptr;
    if (!spots) return nullptr;
    for (Rv::Transform* t = spots->GetTransform().Parent(); t; t = t->Parent()) t->GetGameObject().SetActive(true);
    level->OnARPlaced();
    app.runtime.RunFrames(90);  // the first hotspot shows
    spots->ShowSpot(kMoons);
    app.runtime.RunFrames(240);  // the glides end, the tooltips are up
    return spots;
}

bool OnMoons(const Tenvar::ARMarsOverviewLevelController& level, const Tenvar::MarsOverviewSpots& spots) {
    const Tenvar::MarsOverviewSpot* spot = spots.CurrentSpot();
    const Tenvar::PlanetController* mars = level.MarsPlanet();
    return spots.GetCurrentSpotID() == kMoons && spot && !spot->_tooltips.empty() && spot->_tooltips.front()->IsShown() &&
           mars && mars->_moonsAnchor && mars->_moonsAnchor->ActiveInHierarchy();
}

void BM_MarsOverviewFrameMoons(benchmark::State& state) {
    GameApp app(Redvale::MarsOverviewSceneName);
    Tenvar::MarsOverviewSpots* spots = OnTheMoons(app);
    auto* level = FindInScenes<Tenvar::ARMarsOverviewLevelController>();
    if (!spots || !level || !OnMoons(*level, *spots)) {
        state.SkipWithError("the moons' hotspot is not showing");
        return;
    }
    const long before = RedvaleBench::AllocationCount();
    for (auto _ : state) app.runtime.RunFrames(1);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(RedvaleBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["moons"] = OnMoons(*level, *spots) ? 1.0 : 0.0;
}
BENCHMARK(BM_MarsOverviewFrameMoons)->Unit(benchmark::kMicrosecond);

}  // namespace
