/*
 * Runs a scene script headless and turns its steady stretches into benchmark results. Registration
 * only stores names; the first benchmark of a scene to execute runs the whole script, and the step
 * callback files time, frames and allocations under each label. Later benchmarks of that scene
 * read the stored figures without running it again. The callback finds the run in progress through
 * g_current, so scripts must run one at a time.
 */
#include "bench/SceneBench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/ContentLocation.h"
#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "app/runner/Script.h"
#include "bench/AllocationCounter.h"
#include "engine/headless/HeadlessPlatform.h"
#include "tests/app/frames/SteadyFramesStep.h"

namespace RedvaleBench {

namespace {

using Clock = std::chrono::steady_clock;

// Totals for one steady stretch; the division by frames happens when they are reported.
struct Figures {
    double seconds = 0.0;
    long frames = 0;
    long allocations = 0;
};

// The code stays at -1 until the runner returns, so a run that has not finished never looks
// successful.
struct SceneRun {
    bool done = false;
    int code = -1;
    std::string problem;
    std::map<std::string, Figures> labels;
};

// Points into the map owned by Run, and is set only while a script is executing.
SceneRun* g_current = nullptr;

// The "steadyFrames" steps of the scene scripts, timed here.
void RegisterStep() {
    // The start values are static because the beginning and the end of a stretch arrive as two
    // separate calls. Stretches therefore cannot overlap or nest.
    static Clock::time_point start;
    static long allocations = 0;
    Redvale::SteadyFramesStep::Register([](const std::string& label, long frames, bool begins) {
        if (begins) {
            // The allocation count is read before the clock here, and after it at the end, which
            // keeps the counter's own cost out of the timed span.
            allocations = AllocationCount();
            start = Clock::now();
            return;
        }
        const std::chrono::duration<double> took = Clock::now() - start;
        // A label that occurs twice in a script keeps the figures of its last stretch.
        if (g_current) g_current->labels[label] = Figures{took.count(), frames, AllocationCount() - allocations};
    });
}

// Each script runs once; its labels share the run.
SceneRun& Run(const std::string& scene) {
    // Inserting into a std::map does not move its elements, so the returned references stay valid
    // when other scenes are added.
    static std::map<std::string, SceneRun> runs;
    SceneRun& run = runs[scene];
    if (run.done) return run;
    // Set before the script runs, so a failed script is not tried again and its remaining labels
    // report the same problem.
    run.done = true;
    RegisterStep();
    const std::string content = Redvale::DefaultContentDir("redvale_bench").string();
    const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-bench-scene");
    const std::vector<std::string> args{
        "--script", (std::filesystem::path(REDVALE_BENCH_SCRIPTS_DIR) / (scene + ".json")).string(),
        "--data-dir", (dir / "data").string(), "--content", content};
    std::ostringstream out, err;
    g_current = &run;
    run.code = Redvale::RunHeadless(Redvale::ParseOptions(args, content).options, out, err);
    g_current = nullptr;
    // With an error code, a failed removal of the temporary folder does not throw and the figures
    // are kept.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (run.code != 0) run.problem = "the script " + scene + " failed: " + err.str();
    return run;
}

void BM_SceneFrame(benchmark::State& state, const std::string& scene, const std::string& label) {
    SceneRun& run = Run(scene);
    // Uses find, since indexing would add an empty entry for a missing label.
    const auto it = run.labels.find(label);
    if (run.code != 0 || it == run.labels.end()) {
        state.SkipWithError(run.code != 0 ? run.problem.c_str() : "the script never reached the scene");
        return;
    }
    const Figures& f = it->second;
    // The frames were already timed by the script, so the loop only hands over the average: 2
    // seconds over 100 frames gives 0.02 seconds, shown as 20000 microseconds.
    for (auto _ : state) state.SetIterationTime(f.seconds / static_cast<double>(f.frames));
    state.counters["allocs/frame"] = static_cast<double>(f.allocations) / static_cast<double>(f.frames);
    state.counters["frames"] = static_cast<double>(f.frames);
}

}  // namespace

void RegisterSceneBenchmarks(const std::string& scene, const std::vector<std::string>& labels) {
    for (const std::string& label : labels) {
        // Only the displayed name gets underscores, as in BM_SceneFrame/main_menu_idle. The label
        // passed on keeps its spaces, because it must match the script's text exactly.
        std::string name = "BM_SceneFrame/" + label;
        for (char& c : name)
            if (c == ' ') c = '_';
        benchmark::RegisterBenchmark(name.c_str(), BM_SceneFrame, scene, label)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMicrosecond);
    }
}

namespace {
// The UI scenes; the games are registered by GameSceneBench.cpp.
const bool g_registered = [] {
    // These six labels cost one run of the timeline script.
    RegisterSceneBenchmarks("timeline",
                            {"main menu idle", "main menu scrolling", "page with its gallery", "slideshow", "quiz", "video"});
    RegisterSceneBenchmarks("ar_test_scene", {"AR test scene searching", "AR test scene placed"});
    return true;
}();
}  // namespace

}  // namespace RedvaleBench
