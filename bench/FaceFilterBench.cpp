// One frame of the face-filter scene with the whole app around it: first with no effect, then
// with the dust storm (a panorama round the viewer and a full-screen camera effect), the face
// followed each frame; its script then checks the panorama is still shown. See SceneBench.h.
#include "bench/SceneBench.h"

namespace {
const bool g_registered = [] {
    RedvaleBench::RegisterSceneBenchmarks(
        "face_filters", {"face filter without an effect", "face filter with a panorama and a camera effect",
                         "face filter panorama dragged"});
    return true;
}();
}  // namespace
