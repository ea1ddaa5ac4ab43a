// Cost of one steady frame: many idle components, many waiting routines. Reports the time per
// frame and the heap allocations per frame (the target is none).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/headless/HeadlessPlatform.h"

namespace {

// Each benchmark builds a headless runtime, fills it with as many components or routines as its
// argument asks, and passes it to RunFrames, which lets it settle and then times single calls of
// Frame. The loads differ in what a frame meets: empty Update methods, routines still waiting, or
// routines that resume every time.
struct Idle : Rv::Component {
    void Update() override {}
};

Rv::Routine WaitLong() {
    // A million seconds is over eleven days, so no wait is meant to end while frames are measured.
    for (;;) co_await Rv::WaitForSeconds{1.0e6f};
}

Rv::Routine EveryFrame(long* counter) {
    for (;;) {
        ++*counter;
        co_await Rv::WaitForNextFrame{};
    }
}

void RunFrames(benchmark::State& state, Rv::Runtime& runtime) {
    runtime.RunFrames(3);  // let first-frame work and buffer growth settle
    const long before = RedvaleBench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        runtime.Frame();
        ++frames;
    }
    // Kept as a fraction so that rare allocations still show: 10 over 1000 frames gives 0.01.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(RedvaleBench::AllocationCount() - before) / static_cast<double>(frames));
}

void BM_FrameWithIdleComponents(benchmark::State& state) {
    Rv::HeadlessPlatform platform;
    Rv::Runtime runtime(platform);
    Rv::GameObject& root = Rv::GameObject::Create("root");
    for (int i = 0; i < state.range(0); ++i) Rv::GameObject::Create("o", &root.GetTransform()).AddComponent<Idle>();
    RunFrames(state, runtime);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Rv::HeadlessPlatform platform;
    Rv::Runtime runtime(platform);
    auto* host = Rv::GameObject::Create("host").AddComponent<Idle>();
    for (int i = 0; i < state.range(0); ++i) host->StartRoutine(WaitLong());
    RunFrames(state, runtime);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000);

void BM_FrameResumingRoutines(benchmark::State& state) {
    Rv::HeadlessPlatform platform;
    Rv::Runtime runtime(platform);
    auto* host = Rv::GameObject::Create("host").AddComponent<Idle>();
    // The routines hold a pointer to this local, so it has to outlive the last frame run below.
    long resumes = 0;
    for (int i = 0; i < state.range(0); ++i) host->StartRoutine(EveryFrame(&resumes));
    RunFrames(state, runtime);
}
BENCHMARK(BM_FrameResumingRoutines)->Arg(10000);

}  // namespace
