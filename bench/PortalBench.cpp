// One frame of the portal with the whole app around it: the doorway seen from outside (the
// environment drawn only through it), and the viewer inside an environment at a location with
// its animation and sound running. Reached by tests/app/frames/scenes/portal.json, whose steps
// check the state each label names. See SceneBench.h.
#include "bench/SceneBench.h"

namespace {
const bool g_registered = [] {
    RedvaleBench::RegisterSceneBenchmarks("portal", {"portal outside", "portal at a location"});
    return true;
}();
}  // namespace
