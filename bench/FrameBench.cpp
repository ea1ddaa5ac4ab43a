// Cost of one steady frame: many idle components, many waiting routines. Reports the time per
// frame and the heap allocations per frame (the target is none).
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/headless/HeadlessPlatform.h"

namespace {

std::atomic<long> g_allocations{0};

struct Idle : Rv::Component {
    void Update() override {}
};

Rv::Routine WaitLong() {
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
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        runtime.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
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
    long resumes = 0;
    for (int i = 0; i < state.range(0); ++i) host->StartRoutine(EveryFrame(&resumes));
    RunFrames(state, runtime);
}
BENCHMARK(BM_FrameResumingRoutines)->Arg(10000);

}  // namespace

long BenchAllocations() { return g_allocations.load(); }

// Counting every allocation of the process; the benchmark library's own happen outside the
// measured frames.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replaced new allocates with malloc, so free is the matching release (GCC cannot see that).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
