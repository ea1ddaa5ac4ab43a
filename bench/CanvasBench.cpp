// One frame of a canvas of 2,000 elements: layout of a grid of cells and a hit test per frame
// (a finger held down and moving, so the event system raycasts every frame).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"


namespace {

// Measures a frame of a canvas holding as many image cells as the benchmark's argument, and
// reports heap allocations per frame beside the time.
void BM_CanvasFrame(benchmark::State& state) {
    Rv::HeadlessPlatform platform;
    Rv::Runtime runtime(platform);
    Rv::GameObject::Create("EventSystem").AddComponent<Rv::EventSystem>();
    Rv::GameObject& canvas = Rv::GameObject::Create("Canvas");
    canvas.AddComponent<Rv::Canvas>();
    canvas.AddComponent<Rv::GraphicRaycaster>();
    Rv::GameObject& grid = Rv::GameObject::Create("Grid", &canvas.GetTransform());
    Rv::RectTransform::Of(grid).SetSizeDelta({1080, 1920});
    grid.AddComponent<Rv::GridLayoutGroup>([](Rv::GridLayoutGroup& g) {
        g.cellSize = {24, 40};
        g.constraint = Rv::GridLayoutGroup::Constraint::FixedColumnCount;
        // Forty columns of 24 make 960 units, inside the grid's 1080; 2,000 cells fill fifty rows.
        g.constraintCount = 40;
    });
    for (int i = 0; i < state.range(0); ++i) Rv::GameObject::Create("cell", &grid.GetTransform()).AddComponent<Rv::Image>();
    // The touch begins before the measured loop, so each timed frame only moves a finger already
    // down.
    platform.QueueTouch(0, {540, 960}, Rv::TouchPhase::Began);
    // Three frames let the first layout and the touch's start happen before the allocation count
    // is read.
    runtime.RunFrames(3);
    const long before = RedvaleBench::AllocationCount();
    long frames = 0;
    float x = 540;
    for (auto _ : state) {
        // Walks right by 3 and jumps back to 100 once past 900: 540 climbs to 900, then 903, then
        // 100.
        x = x > 900 ? 100 : x + 3;
        platform.QueueTouch(0, {x, 960}, Rv::TouchPhase::Moved);
        runtime.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(RedvaleBench::AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_CanvasFrame)->Arg(2000);

}  // namespace
