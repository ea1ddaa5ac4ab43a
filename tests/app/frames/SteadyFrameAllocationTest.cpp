// Each scene of the app, once it has settled, runs its frames without a heap allocation: the
// real app is driven by the scripts of scenes/ to the scene, then a step of this test counts every allocation
// of the process over 120 frames (the script's own ticks and the runner's loop included). A
// failure names the scene and the top frames of the first allocating call stacks.
#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "app/runner/Script.h"
#include "engine/headless/HeadlessPlatform.h"
#include "tests/app/frames/SteadyFramesStep.h"

namespace {

constexpr int kStacks = 3;
constexpr int kDepth = 24;

struct Stack {
    void* frames[kDepth];
    int depth = 0;
};

std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
Stack g_stacks[kStacks];
std::atomic<int> g_stacksTaken{0};
thread_local bool t_inHook = false;

void Count() noexcept {
    if (!g_counting.load(std::memory_order_relaxed) || t_inHook) return;
    t_inHook = true;
    const long n = g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (n < kStacks) {
        Stack& s = g_stacks[n];
        s.depth = backtrace(s.frames, kDepth);
        g_stacksTaken.fetch_add(1, std::memory_order_relaxed);
    }
    t_inHook = false;
}

}  // namespace

void* operator new(std::size_t size) {
    Count();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Every form that the library may pair with the plain delete below (temporary buffers use the
// nothrow one), so allocation and release always match.
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
// The replaced new allocates with malloc, so free is the matching release (GCC cannot see that).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace Redvale {
namespace {

// "name(+0x..)" of a backtrace line, demangled where it is a C++ name.
std::string FrameName(const char* line) {
    std::string text = line;
    const size_t open = text.find('('), plus = text.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

struct Measured {
    long allocations = 0;
    std::string stacks;  // the first allocating stacks, top frames first
};
std::map<std::string, Measured>& Results() {
    static std::map<std::string, Measured> results;
    return results;
}

std::string DescribeStacks() {
    std::ostringstream out;
    const int taken = std::min(g_stacksTaken.load(), kStacks);
    for (int i = 0; i < taken; ++i) {
        const Stack& s = g_stacks[i];
        char** lines = backtrace_symbols(s.frames, s.depth);
        out << "  allocation " << i + 1 << ":\n";
        // The counting hook and operator new itself come first: start at the caller.
        int shown = 0;
        for (int f = 0; f < s.depth && shown < 12 && lines; ++f) {
            const std::string name = FrameName(lines[f]);
            if (shown == 0 && (name.find("operator new") != std::string::npos || name.find("Count") != std::string::npos ||
                               f == 0))
                continue;
            out << "    " << name << "\n";
            ++shown;
        }
        std::free(lines);
    }
    return out.str();
}

void RegisterSteadyFrames() {
    SteadyFramesStep::Register([](const std::string& label, long, bool begins) {
        if (begins) {
            g_allocations = 0;
            g_stacksTaken = 0;
            g_counting = true;
            return;
        }
        g_counting = false;
        Results()[label] = {g_allocations.load(), g_allocations.load() ? DescribeStacks() : ""};
    });
}

std::filesystem::path SourceDir() {
    const char* content = std::getenv("REDVALE_CONTENT_DIR");
    return content ? std::filesystem::path(content).parent_path() : std::filesystem::current_path();
}

// Runs tests/app/frames/scenes/<name>.json headless on a fresh data folder; the run must succeed.
void RunScene(const std::string& name) {
    RegisterSteadyFrames();
    {
        // The first backtrace loads the unwinder; do it before anything is counted.
        void* warm[4];
        (void)backtrace(warm, 4);
    }
    const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-steady");
    const auto file = SourceDir() / "tests" / "app" / "frames" / "scenes" / (name + ".json");
    const std::vector<std::string> args{"--script", file.string(), "--data-dir", (dir / "data").string(),
                                        "--content", (SourceDir() / "content").string()};
    std::ostringstream out, err;
    const int code = RunHeadless(ParseOptions(args, "content").options, out, err);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(code, 0) << err.str() << out.str();
}

void ExpectNoAllocations(const std::vector<std::string>& labels) {
    for (const std::string& label : labels) {
        SCOPED_TRACE(label);
        const auto it = Results().find(label);
        ASSERT_NE(it, Results().end()) << "the script never measured it";
        EXPECT_EQ(it->second.allocations, 0) << label << ": " << it->second.allocations
                                             << " allocations in 120 frames; the first ones:\n"
                                             << it->second.stacks;
    }
}

TEST(SteadyFrameAllocations, TimelinePageSlideshowQuizAndVideo) {
    RunScene("timeline");
    ExpectNoAllocations({"main menu idle", "main menu scrolling", "page with its gallery", "slideshow", "quiz", "video"});
}

TEST(SteadyFrameAllocations, LanderInFlight) {
    RunScene("lander");
    ExpectNoAllocations({"lander in flight"});
}

TEST(SteadyFrameAllocations, OrbitInFlight) {
    RunScene("orbit");
    ExpectNoAllocations({"orbit in flight"});
}

TEST(SteadyFrameAllocations, MarsLandingDescentAndFirstPanel) {
    RunScene("landing");
    ExpectNoAllocations({"landing in descent", "landing waiting at the horizon panel"});
}

TEST(SteadyFrameAllocations, MarsExplorationRoverDriving) {
    RunScene("explore");
    ExpectNoAllocations({"exploration rover driving"});
}

TEST(SteadyFrameAllocations, MarsExplorationHelicopterScanning) {
    RunScene("explore_scan");
    ExpectNoAllocations({"exploration helicopter scanning"});
}

TEST(SteadyFrameAllocations, MarsExplorationWeatherReadingsAndCalm) {
    RunScene("explore_weather");
    ExpectNoAllocations({"exploration weather readings", "exploration weather calm"});
}

TEST(SteadyFrameAllocations, FaceFilters) {
    RunScene("face_filters");
    ExpectNoAllocations({"face filter without an effect", "face filter with a panorama and a camera effect",
                         "face filter panorama dragged"});
}

TEST(SteadyFrameAllocations, ModelScenes) {
    for (const char* scene : {"model_scenes_rocket", "model_scenes_stages", "model_scenes_capsule", "model_scenes_suit"}) {
        SCOPED_TRACE(scene);
        RunScene(scene);
    }
    ExpectNoAllocations({"rocket on its pad", "rocket lifting off", "rocket stages with a tag open",
                         "rocket stages coming apart", "command module outside with a tag open",
                         "command module inside at the console", "space suit with a tag open"});
}

TEST(SteadyFrameAllocations, PortalOutsideAndAtALocation) {
    RunScene("portal");
    ExpectNoAllocations({"portal outside", "portal at a location"});
}

TEST(SteadyFrameAllocations, RoversOverviewDrivingFlyingAndFlat) {
    RunScene("rovers");
    ExpectNoAllocations({"rovers AR Perseverance driving", "rovers AR helicopter hovering"});
    RunScene("rovers_flat");
    ExpectNoAllocations({"rovers flat, no rover chosen", "rovers flat at a hotspot"});
}

TEST(SteadyFrameAllocations, ArTestScene) {
    RunScene("ar_test_scene");
    ExpectNoAllocations({"AR test scene searching", "AR test scene placed"});
}

}  // namespace
}  // namespace Redvale
