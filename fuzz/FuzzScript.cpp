// The script loader, with every verb the app registers: any text parses to a script or to one
// line naming the problem, within the nesting and size limits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/runner/ArScriptActions.h"
#include "app/runner/QuizScriptActions.h"
#include "app/runner/Script.h"
#include "app/runner/SlideshowScriptActions.h"
#include "app/runner/TimelineScriptActions.h"
#include "app/runner/UiScriptActions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        Redvale::RegisterUiScriptActions();
        Redvale::RegisterArScriptActions();
        Redvale::RegisterSlideshowScriptActions();
        Redvale::RegisterQuizScriptActions();
        Redvale::RegisterTimelineScriptActions();
        return true;
    }();
    (void)registered;
    std::string error;
    const auto script = Redvale::Script::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script && (error.empty() || error.find('\n') != std::string::npos)) std::abort();
    return 0;
}
