#pragma once
// Scripted headless sessions: a JSON list of steps (input, waits, expectations), run one frame at
// a time by the Runner. The format is described in docs/SCRIPTING.md.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace Rv {
class HeadlessPlatform;
class Runtime;
struct LogLine;
}  // namespace Rv

namespace Redvale {

/// The member that makes a script object a recording (`redvale --record`).
inline constexpr const char* kRecordingKey = "recording";

struct ScriptContext {
    Rv::Runtime& runtime;
    Rv::HeadlessPlatform& platform;
    const std::vector<Rv::LogLine>& log;  ///< every line so far
    std::string failure;                  ///< set by a step that fails
    std::string screenshotDir;            ///< where "screenshot" steps write; empty: they do nothing
    bool checkLayout = false;             ///< "screenshot" steps also check the screen's layout
    int layoutProblems = 0;               ///< what those checks found
};

enum class StepStatus { Running, Done, Failed };

/// One step. Tick is called before each frame until it answers Done (the next step then gets
/// its first Tick before the same frame) or Failed (the run ends with exit code 1).
class ScriptStep {
public:
    virtual ~ScriptStep() = default;
    virtual StepStatus Tick(ScriptContext& ctx) = 0;
    std::string description;  ///< the step as written, for messages
    double at = -1.0;         ///< optional start time (seconds of unscaled app time)
    long frame = -1;          ///< optional start frame (frames run so far), as recordings time their steps
};

using StepFactory = std::function<std::unique_ptr<ScriptStep>(const nlohmann::json& value,
                                                              const nlohmann::json& step, std::string& error)>;

/// The verbs a script may use. Later layers add their own (addressing UI elements by name).
class ScriptActions {
public:
    static void Register(const std::string& verb, StepFactory factory);
    [[nodiscard]] static const StepFactory* Find(const std::string& verb);
    [[nodiscard]] static std::vector<std::string> Verbs();
};

class Script;

/// Script points and distances are written for the phone's 1080 x 1920 screen; a screen of
/// another size (a window) gets them scaled, so one script acts alike headless and in a window.
[[nodiscard]] glm::vec2 ScriptToScreen(glm::vec2 point) noexcept;
/// The other way: a point of the actual screen in the phone screen's script points.
[[nodiscard]] glm::vec2 ScreenToScript(glm::vec2 point) noexcept;

/// Waits until `condition` holds, checked before each frame; fails after `timeout` seconds of
/// unscaled time with "expectation failed: <what> within <timeout> s" (0: checks once).
[[nodiscard]] std::unique_ptr<ScriptStep> MakeWaitStep(std::function<bool(ScriptContext&)> condition, double timeout,
                                                       std::string what);
/// Where a stroke starts, in screen pixels, found when its step begins; nullopt fails the step
/// (the function sets `failure`).
using StrokeStart = std::function<std::optional<glm::vec2>(std::string& failure)>;
/// A finger pressed where `start` says, moved by `by` (script points) over `frames` frames, held
/// still for `hold` frames (so a list does not coast on), and lifted on the frame after.
[[nodiscard]] std::unique_ptr<ScriptStep> MakeStrokeStep(StrokeStart start, glm::vec2 by, long frames, long hold = 0,
                                                         int finger = 0);
/// Runs `then` or `otherwise` (either may be empty: nothing), chosen by `condition` when the step
/// begins, so a script can follow the path a saved state or a build leads to.
[[nodiscard]] std::unique_ptr<ScriptStep> MakeBranchStep(std::function<bool()> condition, std::unique_ptr<Script> then,
                                                         std::unique_ptr<Script> otherwise);

class Script {
public:
    /// A script text larger than this is refused before it is parsed.
    static constexpr size_t kMaxBytes = size_t{4} << 20;
    /// Step lists nested in steps ("then"/"else") deeper than this are refused.
    static constexpr int kMaxNesting = 64;

    /// Parses a script text; on failure answers nullptr and sets `error` to one line.
    static std::unique_ptr<Script> Parse(const std::string& text, std::string& error);
    /// Parses the step list at `key` of a step of the script being parsed, from the parsed value
    /// itself (never copied or re-read); no such member is no list (nullptr, no error). Only step
    /// factories call it, while Parse runs.
    static std::unique_ptr<Script> ParseNested(const nlohmann::json& step, const char* key, std::string& error);

    /// Runs ready steps; false once a step failed (`ctx.failure` says which).
    bool Tick(ScriptContext& ctx);
    [[nodiscard]] bool Finished() const noexcept { return _next >= _steps.size(); }
    /// The scene a script asks to start in ("scene" at the top of a script object), or "".
    [[nodiscard]] const std::string& StartScene() const noexcept { return _startScene; }
    /// Whether the script plays a first start ("firstStart": true at the top of a script object):
    /// the tutorials and tips that show once per install show. Otherwise the runner marks them
    /// seen, so a script meets the screens it was written for.
    [[nodiscard]] bool FirstStart() const noexcept { return _firstStart; }

    /// What a recording (a script object with "recording") says of the run that made it: the
    /// options it ran with, each acting as its option when the replay is not given one.
    struct Recorded {
        std::string app;                     ///< the version of the app that wrote it
        std::optional<std::string> lang;     ///< as --lang
        std::optional<std::string> language; ///< as --language
        std::optional<uint32_t> seed;        ///< as --seed
    };
    /// Set for a recording; a recording always ends (its steps are timed by frame).
    [[nodiscard]] const std::optional<Recorded>& Recording() const noexcept { return _recorded; }
    /// A problem the script was read despite (a recording cut off by a run that did not finish),
    /// for the session's log; empty when none.
    [[nodiscard]] const std::string& Warning() const noexcept { return _warning; }

private:
    static std::unique_ptr<Script> ParseSteps(const nlohmann::json& steps, std::string& error);

    std::string _startScene;
    bool _firstStart = false;
    std::optional<Recorded> _recorded;
    std::string _warning;
    std::vector<std::unique_ptr<ScriptStep>> _steps;
    size_t _next = 0;
};

}  // namespace Redvale
