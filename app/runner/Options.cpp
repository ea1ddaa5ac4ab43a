/*
 * Turns the command line into an Options value, or into one line saying what is wrong with it.
 * ParseOptions fills in the defaults first, then walks the arguments once from left to right, so a
 * repeated option keeps its last value. The first bad argument ends the walk and returns at once,
 * with the options read so far left in the result; callers therefore have to look at the error
 * before using them. Numbers go through ParseNumber, which takes the whole text or nothing, and
 * each option then applies its own range.
 */
#include "app/runner/Options.h"

#include <charconv>
#include <cstdlib>

#include "services/localization/SupportedLanguage.h"

namespace Redvale {
namespace {

// An environment variable that is set but empty counts as unset, otherwise the path would become
// "/redvale" at the root of the file system. With neither variable usable, the folder is relative
// to the current directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/redvale";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/redvale";
    return ".redvale";
}

// Succeeds only when the whole text is a number, so "12abc" fails for every type. Callers read
// `out` only after true, since the floating-point branch writes it even when it then returns
// false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // Needed by the strtod branch: on empty text it converts nothing and leaves `end` at the
    // terminator, which would pass as a valid 0.
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        out = static_cast<T>(std::strtod(text.c_str(), &end));
        return end && *end == '\0';
    } else {
        // from_chars skips no spaces and takes no plus sign. A value too large for T sets `ec`, so
        // 4294967296 fails for a uint32_t, and so does -1, because a minus sign is read only for
        // signed types.
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && p == text.data() + text.size();
    }
}

}  // namespace

// Kept by hand beside ParseOptions, so a new option needs its line here too. ParseOptions takes no
// bare words: the validate form has to be recognised before it is called.
std::string UsageText() {
    return "usage: redvale [--headless | --window] [--frames N] [--seconds S] [--until TEXT] [--script FILE]\n"
           "               [--scene NAME] [--trace] [--dump-ui] [--data-dir DIR] [--temp-data] [--content DIR]\n"
           "               [--screenshot FILE] [--screenshot-dir DIR] [--fixed-step] [--share-dir DIR]\n"
           "               [--language en|zh|es|pt|pl] [--check-layout]\n"
           "               [--safe-area TOP,BOTTOM] [--lang CODE] [--window-size WxH]\n"
           "               [--max-seconds S] [--record FILE] [--seed N]\n"
           "       redvale validate [--translations] [--content DIR]\n"
           "                                          (checks a content folder; exit 1 on any problem)\n"
           "       redvale --list-scenes              (the scene slots, and which are built)\n"
           "       redvale --verbs                    (lists the script verbs, one a line)\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args, const std::string& defaultContentDir) {
    ParseResult r;
    Options& o = r.options;
    o.dataDir = DefaultDataDir();
    o.contentDir = defaultContentDir;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option as its value. On failure it sets the error and
        // leaves `out` alone, so the caller only has to return.
        auto value = [&](std::string& out) {
            // A following "--" word means the value was forgotten: "--script --trace" reports
            // --script instead of swallowing --trace. A single dash passes, so "--frames -5"
            // reaches the range check and gets its more exact message.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = "redvale: " + a + " needs a value";
                return false;
            }
            // Moving `i` on keeps the loop from reading the value as an option of its own. `a`
            // still refers to the option's name.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--verbs") {
            o.verbs = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else if (a == "--screenshot-dir") {
            if (!value(v)) return r;
            o.screenshotDir = v;
        } else if (a == "--safe-area") {
            if (!value(v)) return r;
            const size_t comma = v.find(',');
            long top = -1, bottom = -1;
            // For "44,34" the comma is at 2, giving 44 and 34. "44," fails on the empty half and
            // "44,34,5" on the second comma. The upper bound is checked while the numbers are
            // still long, so the casts to int below lose nothing. The comma operator in the return
            // sets the error, then yields `r`.
            if (comma == std::string::npos || !ParseNumber(v.substr(0, comma), top) ||
                !ParseNumber(v.substr(comma + 1), bottom) || top < 0 || bottom < 0 || top > 4096 || bottom > 4096)
                return r.error = "redvale: --safe-area wants TOP,BOTTOM in whole pixels, not '" + v + "'", r;
            o.safeArea = std::pair<int, int>(static_cast<int>(top), static_cast<int>(bottom));
        } else if (a == "--window-size") {
            if (!value(v)) return r;
            const size_t x = v.find('x');
            int width = 0, height = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), width) || !ParseNumber(v.substr(x + 1), height) ||
                width < 100 || height < 100 || width > 16384 || height > 16384)
                return r.error = "redvale: --window-size wants WIDTHxHEIGHT, each 100 to 16384, not '" + v + "'", r;
            o.windowSize = std::pair<int, int>(width, height);
        } else if (a == "--record") {
            if (!value(v)) return r;
            o.record = v;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            uint32_t seed = 0;
            if (!ParseNumber(v, seed)) return r.error = "redvale: --seed wants a whole number from 0 to 4294967295, not '" + v + "'", r;
            o.seed = seed;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--list-scenes") {
            o.listScenes = true;
        } else if (a == "--lang") {
            if (!value(v)) return r;
            // Only checks that the code is known; the text itself is stored, and PlanSession
            // converts it again when it registers the scenes.
            if (!Tenvar::LanguageFromCode(v))
                return r.error = "redvale: --lang wants one of en, zh, es, pt, pl, not '" + v + "'", r;
            o.runLanguage = v;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--dump-ui") {
            o.dumpUi = true;
        } else if (a == "--temp-data") {
            o.tempData = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long n = 0;
            // 0 is allowed: PlayFrames then stops before its first frame.
            if (!ParseNumber(v, n) || n < 0) return r.error = "redvale: --frames wants a whole number >= 0, not '" + v + "'", r;
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            // Written as !(s >= 0) because strtod accepts "nan", and a NaN would slip through s <
            // 0.
            if (!ParseNumber(v, s) || !(s >= 0)) return r.error = "redvale: --seconds wants a number >= 0, not '" + v + "'", r;
            o.seconds = s;
        } else if (a == "--max-seconds") {
            if (!value(v)) return r;
            double s = 0;
            if (!ParseNumber(v, s) || !(s > 0)) return r.error = "redvale: --max-seconds wants a number > 0, not '" + v + "'", r;
            o.maxSeconds = s;
        } else if (a == "--until") {
            if (!value(v)) return r;
            o.until = v;
        } else if (a == "--script") {
            if (!value(v)) return r;
            o.script = v;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            o.scene = v;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--share-dir") {
            if (!value(v)) return r;
            o.shareDir = v;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return r;
        } else if (a == "--language") {
            if (!value(v)) return r;
            // PlaySession looks the code up with at() in a table of these same five keys, which
            // throws on any other, so the two lists have to change together.
            if (v != "en" && v != "zh" && v != "es" && v != "pt" && v != "pl")
                return r.error = "redvale: --language wants en, zh, es, pt or pl, not '" + v + "'", r;
            o.language = v;
        } else if (a == "--check-layout") {
            o.checkLayout = true;
        } else {
            r.error = "redvale: unknown argument '" + a + "'";
            return r;
        }
    }
    // Checked after the loop so that the order of the two options does not matter. Giving neither
    // is fine: Run then chooses the backend automatically.
    if (o.headless && o.window) r.error = "redvale: --headless and --window exclude each other";
    return r;
}

}  // namespace Redvale
