// One frame of each arcade game in flight, with the whole app around it (hub, common UI, HUD),
// reached the way a player gets there: the lander launched and falling (its script then checks
// it has not landed), and the orbit craft launched and circling the Earth (its controls still
// showing). See SceneBench.h.
#include "bench/SceneBench.h"

namespace {
const bool g_registered = [] {
    RedvaleBench::RegisterSceneBenchmarks("lander", {"lander in flight"});
    RedvaleBench::RegisterSceneBenchmarks("orbit", {"orbit in flight"});
    return true;
}();
}  // namespace
