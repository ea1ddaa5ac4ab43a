// One frame of each arcade game in flight, with the whole app around it (hub, common UI, HUD),
// reached the way a player gets there: the lander launched and falling (its script then checks
// it has not landed), and the orbit craft launched and circling the Earth (its controls still
// showing), and the Mars landing coming down before its first phase (its script then checks no
// panel has opened) and then waiting at that phase's panel. See SceneBench.h.
#include "bench/SceneBench.h"

namespace {
const bool g_registered = [] {
    RedvaleBench::RegisterSceneBenchmarks("lander", {"lander in flight"});
    RedvaleBench::RegisterSceneBenchmarks("orbit", {"orbit in flight"});
    RedvaleBench::RegisterSceneBenchmarks("landing", {"landing in descent", "landing waiting at the horizon panel"});
    return true;
}();
}  // namespace
