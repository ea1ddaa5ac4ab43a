// One frame of each model scene with the whole app around it, the model placed and shown: the
// rocket on its pad and lifting off, the stages with a tag open and coming apart, the command
// module outside and inside at its console, the suit with a tag open. Reached by the scripts
// tests/app/frames/scenes/model_scenes_*.json, whose steps check each state first. See SceneBench.h.
#include "bench/SceneBench.h"

namespace {
const bool g_registered = [] {
    RedvaleBench::RegisterSceneBenchmarks("model_scenes_rocket", {"rocket on its pad", "rocket lifting off"});
    RedvaleBench::RegisterSceneBenchmarks("model_scenes_stages",
                                          {"rocket stages with a tag open", "rocket stages coming apart"});
    RedvaleBench::RegisterSceneBenchmarks("model_scenes_capsule", {"command module outside with a tag open",
                                                                   "command module inside at the console"});
    RedvaleBench::RegisterSceneBenchmarks("model_scenes_suit", {"space suit with a tag open"});
    return true;
}();
}  // namespace
