/*
 * Turns a JSON script into a list of steps and plays it frame by frame as touches, keys, scrolls,
 * sensor readings, waits and checks. Script::Parse bounds the text's size and nesting, reads the
 * header fields and passes the list to ParseSteps, which looks up each step's verb in one shared
 * registry and has that verb's factory build a ScriptStep. The built-in factories check their
 * values while parsing, so a malformed step is refused before the first one runs. Script::Tick
 * then runs the steps in order, and a failing step leaves its reason in the ScriptContext. A verb
 * from another layer has to be registered before a script that uses it is parsed.
 */
#include "app/runner/Script.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "app/runner/LayoutCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "services/localization/SupportedLanguage.h"

namespace Redvale {
namespace {

using nlohmann::json;

// Built on the first call, so a verb can be registered during static initialization without
// depending on the order in which source files are initialized.
std::map<std::string, StepFactory>& Registry() {
    static std::map<std::string, StepFactory> registry;
    return registry;
}

// A step made of a function, for the small verbs.
class FnStep final : public ScriptStep {
public:
    explicit FnStep(std::function<StepStatus(ScriptContext&)> fn) : _fn(std::move(fn)) {}
    StepStatus Tick(ScriptContext& ctx) override { return _fn(ctx); }

private:
    std::function<StepStatus(ScriptContext&)> _fn;
};

// The function outlives the factory call and the JSON it was given, so what it needs has to be
// captured by value. Returning Done lets the next step start within the same frame.
std::unique_ptr<ScriptStep> Fn(std::function<StepStatus(ScriptContext&)> fn) {
    return std::make_unique<FnStep>(std::move(fn));
}

// A step as written, for messages. Nested step lists are summed up, so that describing each
// level of a deep script does not print (and copy) everything below it.
std::string Abbreviated(const json& step) {
    if (!step.is_object()) return step.dump();
    json shown = json::object();
    for (const auto& [key, value] : step.items()) {
        // Only a list whose first element is an object counts as nested steps: {"a": [{...},
        // {...}]} is shown as {"a": "[2 steps]"}, while a point such as [540, 960] is kept as
        // written.
        if (value.is_array() && !value.empty() && value.front().is_object())
            shown[key] = "[" + std::to_string(value.size()) + " steps]";
        else
            shown[key] = value;
    }
    return shown.dump();
}

// Takes exactly two numbers, whole or fractional. On false `out` is left unset, so callers must
// not read it.
bool ReadPoint(const json& v, glm::vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

// A case-sensitive substring search over every line ctx.log holds, not just those written since
// the previous step, so waitForLog can be met at once by an older line. An empty text matches as
// soon as there is one line.
bool LogHas(const ScriptContext& ctx, const std::string& text) {
    for (const auto& l : ctx.log)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

// Waits `frames` frames, then is done.
class FramesStep final : public ScriptStep {
public:
    explicit FramesStep(long frames) : _left(frames) {}
    // With 2 frames the first two ticks answer Running and the third Done, so the next step starts
    // two frames later. With 0 the step is done on its first tick and costs no frame.
    StepStatus Tick(ScriptContext&) override { return _left-- > 0 ? StepStatus::Running : StepStatus::Done; }

private:
    long _left;
};

// Waits in unscaled time, counted from the step's first tick rather than from parsing, since the
// steps before it take time of their own.
class WaitStep final : public ScriptStep {
public:
    explicit WaitStep(double seconds) : _seconds(seconds) {}
    StepStatus Tick(ScriptContext&) override {
        // A negative _end means the clock has not started yet; the first tick fixes the deadline
        // and later ticks must not move it.
        if (_end < 0) _end = Rv::Time::UnscaledTime() + _seconds;
        // The tiny tolerance keeps a sum of frame times that lands a rounding error short of the
        // deadline from costing one more frame.
        return Rv::Time::UnscaledTime() + 1e-9 < _end ? StepStatus::Running : StepStatus::Done;
    }

private:
    double _seconds;
    double _end = -1;
};

// Polls a condition each frame until it holds or the timeout (unscaled seconds) passes.
class WaitForStep final : public ScriptStep {
public:
    WaitForStep(std::function<bool(ScriptContext&)> cond, double timeout, std::string what)
        : _cond(std::move(cond)), _timeout(timeout), _what(std::move(what)) {}
    StepStatus Tick(ScriptContext& ctx) override {
        if (_end < 0) _end = Rv::Time::UnscaledTime() + _timeout;
        // The condition is tested before the deadline, so one that comes true on the very last
        // frame still passes, and a timeout of 0 still gives it one try.
        if (_cond(ctx)) return StepStatus::Done;
        if (Rv::Time::UnscaledTime() >= _end) {
            // `what` completes the sentence, for example: expectation failed: scene "Menu" open
            // within 10.000000 s.
            ctx.failure = "expectation failed: " + _what + " within " + std::to_string(_timeout) + " s";
            return StepStatus::Failed;
        }
        return StepStatus::Running;
    }

private:
    std::function<bool(ScriptContext&)> _cond;
    double _timeout;
    std::string _what;
    double _end = -1;
};

// One finger's stroke, one touch event a tick: Began at the start point, `frames` moves along the
// line, `hold` more at its end, then Ended. That is frames + hold + 2 ticks, so a stroke of 0
// frames and 0 hold goes down on one tick and up on the next.
class StrokeStep final : public ScriptStep {
public:
    StrokeStep(StrokeStart start, glm::vec2 by, long frames, long hold, int finger)
        : _start(std::move(start)), _by(by), _frames(std::max(frames, 0L)), _hold(std::max(hold, 0L)), _finger(finger) {}
    StepStatus Tick(ScriptContext& ctx) override {
        // The offset is in script points and is scaled on each tick, while the start point is
        // already in screen coordinates and is fixed on the first tick.
        const glm::vec2 by = ScriptToScreen(_by);
        if (_i == 0) {
            // The start is asked for only when the stroke begins, so it can depend on what is on
            // the screen by then. Without a point the step fails before any touch is queued; the
            // function may write the reason into ctx.failure, and Script::Tick supplies a general
            // one if it does not.
            const auto from = _start(ctx.failure);
            if (!from) return StepStatus::Failed;
            _from = *from;
            ctx.platform.QueueTouch(_finger, _from, Rv::TouchPhase::Began);
        } else if (_i <= _frames) {
            // Runs from 1/frames up to exactly 1, so the last move lands on the end point. With 0
            // frames this branch is not reached, so there is no division by zero.
            const float t = static_cast<float>(_i) / static_cast<float>(_frames);
            ctx.platform.QueueTouch(_finger, _from + by * t, Rv::TouchPhase::Moved);
        } else if (_i <= _frames + _hold) {
            // Repeats the end point as a move, so the finger rests there before it lifts.
            ctx.platform.QueueTouch(_finger, _from + by, Rv::TouchPhase::Moved);
        } else {
            ctx.platform.QueueTouch(_finger, _from + by, Rv::TouchPhase::Ended);
            return StepStatus::Done;
        }
        ++_i;
        return StepStatus::Running;
    }

private:
    StrokeStart _start;
    glm::vec2 _by;
    long _frames, _hold;
    int _finger;
    long _i = 0;
    glm::vec2 _from{0.0f};
};

// A stroke from a point given in script points.
std::unique_ptr<ScriptStep> PointStroke(int finger, glm::vec2 from, glm::vec2 to, long frames) {
    // The start is converted when the stroke begins rather than here, so it uses the screen's size
    // at that moment. The offset stays in script points because StrokeStep scales it itself.
    return MakeStrokeStep([from](std::string&) -> std::optional<glm::vec2> { return ScriptToScreen(from); }, to - from,
                          frames, 0, finger);
}

// Reports an unknown name through `error` as well as by returning None. Callers test `error`
// rather than the key, so it must be empty on entry; ParseSteps gives each step a fresh string.
Rv::KeyCode Key(const json& v, std::string& error) {
    const Rv::KeyCode k = v.is_string() ? Rv::KeyCodeFromName(v.get<std::string>()) : Rv::KeyCode::None;
    if (k == Rv::KeyCode::None) error = "unknown key " + v.dump();
    return k;
}

// Presses every key of the chord on one frame and releases them on the next.
class ChordStep final : public ScriptStep {
public:
    explicit ChordStep(std::vector<Rv::KeyCode> keys) : _keys(std::move(keys)) {}
    StepStatus Tick(ScriptContext& ctx) override {
        if (!_pressed) {
            for (auto k : _keys) ctx.platform.QueueKeyDown(k);
            _pressed = true;
            return StepStatus::Running;
        }
        for (auto k : _keys) ctx.platform.QueueKeyUp(k);
        return StepStatus::Done;
    }

private:
    std::vector<Rv::KeyCode> _keys;
    bool _pressed = false;
};

// Fills the registry once, with the verbs that need nothing from other layers. Each factory gets
// the verb's own value, the whole step object for options written beside the verb, and a string
// for the reason when it returns null.
void RegisterBuiltIns() {
    auto& r = Registry();
    // An empty registry is the sign that the built-ins are still to be added, so every way into
    // the registry has to come through here first. If another verb were stored earlier, this test
    // would skip the built-ins for good.
    if (!r.empty()) return;
    r["wait"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        // The comma expression stores the message and then returns null; the other factories
        // refuse a value in the same way.
        if (!v.is_number() || v.get<double>() < 0) return e = "wait wants seconds >= 0", nullptr;
        return std::make_unique<WaitStep>(v.get<double>());
    };
    r["frames"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        // A number written as 2.0 is refused too, since the JSON library stores it as a
        // floating-point value.
        if (!v.is_number_integer() || v.get<long>() < 0) return e = "frames wants a whole number >= 0", nullptr;
        return std::make_unique<FramesStep>(v.get<long>());
    };
    r["tap"] = [](const json& v, const json& step, std::string& e) -> std::unique_ptr<ScriptStep> {
        glm::vec2 p;
        if (!ReadPoint(v, p)) return e = "tap wants [x, y]", nullptr;
        // A stroke with no length and no moves: down on one tick, up on the next. The finger is
        // read from the step, beside "tap", whereas drag and touch read it from inside their own
        // value.
        return PointStroke(step.value("finger", 0), p, p, 0);
    };
    r["drag"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        glm::vec2 from, to;
        // A missing "from" or "to" becomes a JSON null, which ReadPoint refuses, so it needs no
        // test of its own.
        if (!v.is_object() || !ReadPoint(v.value("from", json()), from) || !ReadPoint(v.value("to", json()), to))
            return e = "drag wants {\"from\": [x, y], \"to\": [x, y]}", nullptr;
        const double seconds = v.value("seconds", 0.25);
        // Seconds become a count of moves at 60 frames a second, rounded to the nearest, whatever
        // frameTime has set: 0.25 s gives 0.25 * 60 + 0.5 = 15.5, cut to 15 moves. At least one
        // move is kept, so a very short drag still travels its line.
        const long frames = std::max(1L, static_cast<long>(seconds * 60.0 + 0.5));
        return PointStroke(v.value("finger", 0), from, to, frames);
    };
    // Sends a single phase, so a script can build gestures that tap and drag cannot. The step is
    // instant: several in a row queue their touches in the same frame, which is how two fingers go
    // down together. The "at" inside this value is a point, not the step's own "at", which is a
    // time.
    r["touch"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        glm::vec2 p;
        if (!v.is_object() || !ReadPoint(v.value("at", json()), p)) return e = "touch wants {\"at\": [x, y], \"phase\": ...}", nullptr;
        const std::string phase = v.value("phase", "Began");
        Rv::TouchPhase ph;
        if (phase == "Began") ph = Rv::TouchPhase::Began;
        else if (phase == "Moved") ph = Rv::TouchPhase::Moved;
        else if (phase == "Stationary") ph = Rv::TouchPhase::Stationary;
        else if (phase == "Ended") ph = Rv::TouchPhase::Ended;
        else if (phase == "Canceled") ph = Rv::TouchPhase::Canceled;
        else return e = "unknown touch phase " + phase, nullptr;
        const int finger = v.value("finger", 0);
        return Fn([finger, p, ph](ScriptContext& ctx) {
            ctx.platform.QueueTouch(finger, ScriptToScreen(p), ph);
            return StepStatus::Done;
        });
    };
    r["scroll"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        glm::vec2 delta;
        if (!ReadPoint(v, delta)) return e = "scroll wants [x, y]", nullptr;
        return Fn([delta](ScriptContext& ctx) {
            ctx.platform.QueueScroll(delta);
            return StepStatus::Done;
        });
    };
    // Acceleration is required, while attitude defaults to [0, 0, 0, 1], the quaternion for no
    // rotation. A value that is not an object leaves both null and is refused by the length
    // checks.
    r["tilt"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        const char* usage = "tilt wants {\"acceleration\": [x, y, z], \"attitude\": [x, y, z, w]}";
        const json acceleration = v.is_object() ? v.value("acceleration", json()) : json();
        const json attitude = v.is_object() ? v.value("attitude", json::array({0, 0, 0, 1})) : json();
        auto numbers = [](const json& list, size_t n) {
            if (!list.is_array() || list.size() != n) return false;
            for (const json& c : list)
                if (!c.is_number() || !std::isfinite(c.get<double>())) return false;
            return true;
        };
        if (!numbers(acceleration, 3) || !numbers(attitude, 4)) return e = usage, nullptr;
        const glm::vec3 a{acceleration[0].get<float>(), acceleration[1].get<float>(), acceleration[2].get<float>()};
        // The script lists x, y, z, w, but glm's constructor takes w first, hence index 3 before
        // 0, 1 and 2.
        const glm::quat q{attitude[3].get<float>(), attitude[0].get<float>(), attitude[1].get<float>(),
                          attitude[2].get<float>()};
        return Fn([a, q](ScriptContext& ctx) {
            ctx.platform.QueueSensors(a, q);
            return StepStatus::Done;
        });
    };
    r["frameTime"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        // Written as negated comparisons so that a NaN, for which every ordering test is false,
        // would be refused as well.
        if (!v.is_number() || !(v.get<double>() > 0.0) || !(v.get<double>() <= 1.0))
            return e = "frameTime wants seconds, more than 0 and at most 1", nullptr;
        const float seconds = v.get<float>();
        return Fn([seconds](ScriptContext& ctx) {
            ctx.platform.SetFrameTime(seconds);
            return StepStatus::Done;
        });
    };
    r["key"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        const auto k = Key(v, e);
        if (!e.empty()) return nullptr;
        // A chord of one key: down on this tick, up on the next.
        return std::make_unique<ChordStep>(std::vector<Rv::KeyCode>{k});
    };
    r["keys"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_array() || v.empty()) return e = "keys wants a list of key names", nullptr;
        std::vector<Rv::KeyCode> keys;
        for (const auto& k : v) {
            keys.push_back(Key(k, e));
            if (!e.empty()) return nullptr;
        }
        return std::make_unique<ChordStep>(std::move(keys));
    };
    // Leaves the key down across the steps that follow, until the script releases it with keyUp.
    r["keyDown"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        const auto k = Key(v, e);
        if (!e.empty()) return nullptr;
        return Fn([k](ScriptContext& ctx) {
            ctx.platform.QueueKeyDown(k);
            return StepStatus::Done;
        });
    };
    r["keyUp"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        const auto k = Key(v, e);
        if (!e.empty()) return nullptr;
        return Fn([k](ScriptContext& ctx) {
            ctx.platform.QueueKeyUp(k);
            return StepStatus::Done;
        });
    };
    r["screenshot"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        // A bare name, so a script can only write pictures into the folder it was given.
        const char* usage = "screenshot wants a name of letters, digits, '-' and '_'";
        if (!v.is_string() || v.get<std::string>().empty()) return e = usage, nullptr;
        const std::string name = v.get<std::string>();
        for (const char c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return e = usage, nullptr;
        return Fn([name](ScriptContext& ctx) {
            // The layout check does not depend on a picture being written: it runs even when there
            // is no screenshot folder. Problems are logged and counted in the context but do not
            // fail the step.
            if (ctx.checkLayout)
                for (const std::string& problem : CheckLayout()) {
                    Rv::Debug::LogWarning("[layout] " + name + ": " + problem);
                    ++ctx.layoutProblems;
                }
            // Without a folder the step still succeeds, so one script works for runs with and
            // without pictures.
            if (ctx.screenshotDir.empty()) return StepStatus::Done;
            const std::string path = (std::filesystem::path(ctx.screenshotDir) / (name + ".png")).string();
            if (!Rv::ScreenCapture::CaptureScreenshot(path)) {
                ctx.failure = "cannot write the screenshot '" + path + "'";
                return StepStatus::Failed;
            }
            Rv::Debug::Log("[script] screenshot " + path);
            return StepStatus::Done;
        });
    };
    r["hideUI"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        // For pictures of a scene itself: the screen's canvases go, the world and its canvases stay.
        if (!v.is_boolean() || !v.get<bool>()) return e = "hideUI wants true", nullptr;
        return Fn([](ScriptContext&) {
            for (Rv::Canvas* canvas : Rv::Canvas::EnabledCanvases())
                if (canvas->IsRootCanvas() && canvas->renderMode != Rv::RenderMode::WorldSpace) canvas->SetEnabled(false);
            return StepStatus::Done;
        });
    };
    r["log"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "log wants a text", nullptr;
        const std::string text = "[script] " + v.get<std::string>();
        return Fn([text](ScriptContext&) {
            Rv::Debug::Log(text);
            return StepStatus::Done;
        });
    };
    r["expectLog"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "expectLog wants a text", nullptr;
        const std::string text = v.get<std::string>();
        return Fn([text](ScriptContext& ctx) {
            if (LogHas(ctx, text)) return StepStatus::Done;
            ctx.failure = "expectation failed: a log line containing \"" + text + "\"";
            return StepStatus::Failed;
        });
    };
    // Judges only the lines logged up to this moment; a matching line that comes later does not
    // fail the script, so the step belongs after whatever it watches.
    r["expectNoLog"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "expectNoLog wants a text", nullptr;
        const std::string text = v.get<std::string>();
        return Fn([text](ScriptContext& ctx) {
            if (!LogHas(ctx, text)) return StepStatus::Done;
            ctx.failure = "expectation failed: no log line containing \"" + text + "\"";
            return StepStatus::Failed;
        });
    };
    r["waitForLog"] = [](const json& v, const json& step, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "waitForLog wants a text", nullptr;
        const std::string text = v.get<std::string>();
        // The timeout is written beside the verb, as in {"waitForLog": "ready", "timeout": 3}, and
        // is 10 seconds by default. A timeout that is not a number makes the JSON library throw,
        // which ParseSteps reports as this step's error.
        return std::make_unique<WaitForStep>([text](ScriptContext& ctx) { return LogHas(ctx, text); },
                                             step.value("timeout", 10.0), "a log line containing \"" + text + "\"");
    };
    r["expectScene"] = [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "expectScene wants a scene name", nullptr;
        const std::string name = v.get<std::string>();
        return Fn([name](ScriptContext& ctx) {
            if (Rv::SceneManager::IsSceneLoaded(name)) return StepStatus::Done;
            ctx.failure = "expectation failed: scene \"" + name + "\" is open";
            return StepStatus::Failed;
        });
    };
    r["waitForScene"] = [](const json& v, const json& step, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_string()) return e = "waitForScene wants a scene name", nullptr;
        const std::string name = v.get<std::string>();
        return std::make_unique<WaitForStep>([name](ScriptContext&) { return Rv::SceneManager::IsSceneLoaded(name); },
                                             step.value("timeout", 10.0), "scene \"" + name + "\" open");
    };
}

// Plays one of two nested scripts. The condition is asked once, when the step is first ticked, and
// the choice stands even if the condition changes while the branch is playing. A null script means
// that side has nothing to do, and the step is then done at once.
class BranchStep final : public ScriptStep {
public:
    BranchStep(std::function<bool()> condition, std::unique_ptr<Script> then, std::unique_ptr<Script> otherwise)
        : _condition(std::move(condition)), _then(std::move(then)), _else(std::move(otherwise)) {}
    StepStatus Tick(ScriptContext& ctx) override {
        if (!_decided) {
            _decided = true;
            _chosen = _condition() ? _then.get() : _else.get();
        }
        if (!_chosen) return StepStatus::Done;
        // A false here means a nested step failed and has already put its reason in ctx.failure,
        // so only the failure itself is passed up.
        if (!_chosen->Tick(ctx)) return StepStatus::Failed;
        return _chosen->Finished() ? StepStatus::Done : StepStatus::Running;
    }

private:
    std::function<bool()> _condition;
    std::unique_ptr<Script> _then, _else;
    // Points into _then or _else, which own the scripts; it stays null when the chosen side is
    // absent.
    Script* _chosen = nullptr;
    bool _decided = false;
};

}  // namespace

std::unique_ptr<ScriptStep> MakeWaitStep(std::function<bool(ScriptContext&)> condition, double timeout,
                                         std::string what) {
    return std::make_unique<WaitForStep>(std::move(condition), timeout, std::move(what));
}

std::unique_ptr<ScriptStep> MakeBranchStep(std::function<bool()> condition, std::unique_ptr<Script> then,
                                           std::unique_ptr<Script> otherwise) {
    return std::make_unique<BranchStep>(std::move(condition), std::move(then), std::move(otherwise));
}

std::unique_ptr<ScriptStep> MakeStrokeStep(StrokeStart start, glm::vec2 by, long frames, long hold, int finger) {
    return std::make_unique<StrokeStep>(std::move(start), by, frames, hold, finger);
}

namespace {
// The size that points in a script are written against, so one script can play on screens of other
// sizes.
constexpr glm::vec2 kScriptScreen{1080.0f, 1920.0f};
}  // namespace

namespace {
// On the phone's own screen points are left exactly as they are (a recording reads back bit for bit).
bool OnPhoneScreen() noexcept {
    return Rv::Screen::Width() == static_cast<int>(kScriptScreen.x) && Rv::Screen::Height() == static_cast<int>(kScriptScreen.y);
}
}  // namespace

// Scales each axis on its own: on a 540 x 960 screen the point (540, 960) becomes (270, 480), the
// middle of both. With no offset added, it works for distances as well as points, which StrokeStep
// relies on.
glm::vec2 ScriptToScreen(glm::vec2 point) noexcept {
    if (OnPhoneScreen()) return point;
    return point * glm::vec2(static_cast<float>(Rv::Screen::Width()), static_cast<float>(Rv::Screen::Height())) /
           kScriptScreen;
}

// The inverse of ScriptToScreen: on a 540 x 960 screen (270, 480) gives (540, 960) again.
glm::vec2 ScreenToScript(glm::vec2 point) noexcept {
    if (OnPhoneScreen()) return point;
    return point * kScriptScreen /
           glm::vec2(static_cast<float>(Rv::Screen::Width()), static_cast<float>(Rv::Screen::Height()));
}

void ScriptActions::Register(const std::string& verb, StepFactory factory) {
    // The built-ins go in first, so a verb registered under a built-in's name replaces it instead
    // of being overwritten later.
    RegisterBuiltIns();
    Registry()[verb] = std::move(factory);
}

// Null means the name is no verb, which is how ParseSteps tells a verb from a step's other keys.
// The pointer stays valid while more verbs are added, since a std::map does not move its entries.
const StepFactory* ScriptActions::Find(const std::string& verb) {
    RegisterBuiltIns();
    auto it = Registry().find(verb);
    return it == Registry().end() ? nullptr : &it->second;
}

// The names come out sorted because a std::map is walked in key order.
std::vector<std::string> ScriptActions::Verbs() {
    RegisterBuiltIns();
    std::vector<std::string> out;
    for (const auto& [k, _] : Registry()) out.push_back(k);
    return out;
}

namespace {

// How deep the step lists being parsed are nested; a step factory's nested list parses one deeper.
thread_local int parseDepth = 0;

// ParseSteps recognizes this error by comparing its text, so it must be built here wherever it is
// reported.
std::string TooDeep() {
    return "the script nests steps deeper than " + std::to_string(Script::kMaxNesting) + " levels";
}

// The deepest nesting of arrays and objects in a JSON text, found without parsing it, so a
// hostile text is refused before the parser and the value's recursive copies and destructor
// see it. Strings and comments are skipped; a malformed text is left for the parser to name.
size_t JsonNesting(const std::string& text) {
    // For example, [{"tap": [1, 2]}] reaches 3: the list, the step and the point.
    size_t depth = 0, deepest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string and brackets inside it are not counted.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            // Steps onto the closing slash so that the loop moves past it; otherwise that slash,
            // followed by another slash or a star, would be read as opening a new comment.
            ++i;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

#ifndef REDVALE_VERSION
// The build can define the version; this is the fallback. It is used in the message for a
// recording whose steps cannot be parsed.
#define REDVALE_VERSION "unknown"
#endif
constexpr const char* kAppVersion = REDVALE_VERSION;

// The lines of a recording that a run wrote before it died, as the script it would have been:
// the header line, the "steps" line, then every whole step line up to the first broken one.
// nullopt when the text is not the start of a recording. `warning` says where it was cut.
std::optional<json> RecoverCutRecording(const std::string& text, std::string& warning) {
    // A prefix test: the text has to open with the recording key itself, without even a space
    // before it, so an ordinary script with a syntax error is not mistaken for a cut recording.
    if (text.rfind(std::string("{\"") + kRecordingKey + "\"", 0) != 0) return std::nullopt;
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size();) {
        // A last line with no newline ends at the end of the text, so a half-written step is still
        // looked at and found broken. The views point into `text` and are used only within this
        // call.
        const size_t end = std::min(text.find('\n', at), text.size());
        lines.emplace_back(text.data() + at, end - at);
        at = end + 1;
    }
    // Also strips trailing white space, including the carriage return of a Windows line ending.
    auto withoutComma = [](std::string_view line) {
        while (!line.empty() && (line.back() == ',' || std::isspace(static_cast<unsigned char>(line.back()))))
            line.remove_suffix(1);
        return line;
    };
    if (lines.size() < 2 || withoutComma(lines[1]) != "\"steps\": [") return std::nullopt;
    // The header line leaves its object open for the steps: {"recording": {...}, loses its comma
    // and gains a closing brace, which makes it an object by itself.
    json doc = json::parse(std::string(withoutComma(lines[0])) + "}", nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    json steps = json::array();
    size_t line = 2;
    for (; line < lines.size(); ++line) {
        json step = json::parse(withoutComma(lines[line]), nullptr, /*allow_exceptions=*/false);
        // The first line that is not a whole object ends the recovery, even if good ones follow,
        // because replaying past a gap would no longer repeat the run.
        if (!step.is_object()) break;
        steps.push_back(std::move(step));
    }
    const std::string where = line < lines.size() ? "at line " + std::to_string(line + 1)
                                                  : "after line " + std::to_string(lines.size());
    warning = "the recording is cut off " + where + " (the run that wrote it did not finish); replaying the " +
              std::to_string(steps.size()) + " steps before it";
    doc["steps"] = std::move(steps);
    return doc;
}

// What a recording's header says of the run that made it.
std::optional<Script::Recorded> ReadRecorded(const json& doc, std::string& error) {
    // The caller must have checked that "recording" exists, because reading a missing key of a
    // const JSON object is undefined.
    const json& header = doc["recording"];
    if (!header.is_object() || !header.contains("app") || !header["app"].is_string())
        return error = "\"recording\" wants {\"app\": version}", std::nullopt;
    Script::Recorded r;
    r.app = header["app"].get<std::string>();
    // Both language keys are optional and go through the same check; one that is absent leaves its
    // slot empty.
    for (const auto& [key, slot] : {std::pair{"lang", &r.lang}, std::pair{"language", &r.language}}) {
        if (!doc.contains(key)) continue;
        if (!doc[key].is_string() || !Tenvar::LanguageFromCode(doc[key].get<std::string>()))
            return error = std::string("\"") + key + "\" wants en, zh, es, pt or pl", std::nullopt;
        *slot = doc[key].get<std::string>();
    }
    if (doc.contains("seed")) {
        // The range is checked on the 64-bit value before it is narrowed, since 4294967296 would
        // otherwise turn into 0. Negative and fractional numbers are refused by the type test.
        if (!doc["seed"].is_number_unsigned() || doc["seed"].get<uint64_t>() > UINT32_MAX)
            return error = "\"seed\" wants a whole number from 0 to 4294967295", std::nullopt;
        r.seed = doc["seed"].get<uint32_t>();
    }
    return r;
}

}  // namespace

std::unique_ptr<Script> Script::Parse(const std::string& text, std::string& error) {
    // Shifting right by 20 divides by 1048576, turning bytes into the megabytes of the message.
    if (text.size() > kMaxBytes)
        return error = "the script is larger than " + std::to_string(kMaxBytes >> 20) + " MB", nullptr;
    // Each nested step list is a list of step objects: two JSON levels, plus a few for the
    // outer object and a step's own values.
    if (JsonNesting(text) > 2 * static_cast<size_t>(kMaxNesting) + 8)
        return error = TooDeep(), nullptr;
    json doc;
    std::string warning;
    try {
        doc = json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        // A recording is written a line at a time; a run that died leaves the lines before it.
        std::optional<json> recovered = RecoverCutRecording(text, warning);
        // Any syntax error leads here, so a recording damaged in the middle is also played up to
        // its first broken line, with a warning. For other texts the parser's own message is the
        // error.
        if (!recovered) {
            error = std::string("not valid JSON: ") + e.what();
            return nullptr;
        }
        doc = std::move(*recovered);
    }
    std::optional<Recorded> recorded;
    if (doc.is_object() && doc.contains("recording")) {
        recorded = ReadRecorded(doc, error);
        if (!recorded) return nullptr;
    }
    // A script is either a bare list of steps or an object holding the list under "steps"; the
    // other header keys exist only in the object form. The pointer leads into `doc`, which must
    // stay alive and unchanged until the steps are parsed.
    const json* steps = &doc;
    if (doc.is_object()) {
        if (!doc.contains("steps")) return error = "a script object needs \"steps\"", nullptr;
        steps = &doc["steps"];
    }
    std::string startScene;
    if (doc.is_object() && doc.contains("scene")) {
        if (!doc["scene"].is_string()) return error = "\"scene\" wants a scene name", nullptr;
        startScene = doc["scene"].get<std::string>();
    }
    bool firstStart = false;
    if (doc.is_object() && doc.contains("firstStart")) {
        if (!doc["firstStart"].is_boolean()) return error = "\"firstStart\" wants true or false", nullptr;
        firstStart = doc["firstStart"].get<bool>();
    }
    // Each parse starts counting at the top level, whatever an earlier one left behind. A step
    // factory must therefore use ParseNested for its lists: calling Parse from inside one would
    // reset the count.
    parseDepth = 0;
    auto script = ParseSteps(*steps, error);
    if (!script) {
        // A step this version does not know is most likely one of a newer version's.
        if (recorded) error += " (recorded by redvale " + recorded->app + ", this is " + kAppVersion + ")";
        return nullptr;
    }
    // These are set on the outermost script only; nested ones come straight from ParseSteps and
    // keep their defaults.
    script->_startScene = std::move(startScene);
    script->_firstStart = firstStart;
    script->_recorded = std::move(recorded);
    script->_warning = std::move(warning);
    return script;
}

// Null has two meanings: with `error` untouched the key is absent or null, and with `error` set
// the list was refused. A factory has to look at `error` to tell an optional list that was left
// out from a broken one.
std::unique_ptr<Script> Script::ParseNested(const json& step, const char* key, std::string& error) {
    const auto found = step.find(key);
    if (found == step.end() || found->is_null()) return nullptr;
    // The outermost list is at depth 0, so kMaxNesting lists may lie inside one another below it
    // and the next one is refused.
    if (parseDepth >= kMaxNesting) {
        error = TooDeep();
        return nullptr;
    }
    ++parseDepth;
    auto script = ParseSteps(*found, error);
    --parseDepth;
    return script;
}

// Stops at the first bad step and returns null, so a script is never half built. Steps are
// numbered from 1 in messages.
std::unique_ptr<Script> Script::ParseSteps(const json& steps, std::string& error) {
    if (!steps.is_array()) return error = "a script is a list of steps", nullptr;
    auto script = std::make_unique<Script>();
    for (size_t i = 0; i < steps.size(); ++i) {
        const json& step = steps[i];
        const std::string where = "step " + std::to_string(i + 1);
        if (!step.is_object()) return error = where + " is not an object", nullptr;
        const StepFactory* factory = nullptr;
        std::string verb;
        // The verb can be any of the step's keys; the rest, such as "at", "frame" or "timeout",
        // are options. Note that "frames" is a verb while "frame" says when a step may start.
        for (const auto& [key, _] : step.items()) {
            if (const StepFactory* f = ScriptActions::Find(key)) {
                // Two verbs cannot be run one after the other, because a JSON object here keeps
                // its keys sorted by name and the order they were written in is lost.
                if (factory) return error = where + " has two actions: " + verb + " and " + key, nullptr;
                factory = f;
                verb = key;
            }
        }
        if (!factory) return error = where + " has no known action: " + Abbreviated(step), nullptr;
        std::string stepError;
        std::unique_ptr<ScriptStep> s;
        try {
            // Factories may read options without checking their types: the JSON library throws on
            // a mismatch, and the catch below turns that into this step's error.
            s = (*factory)(step[verb], step, stepError);
        } catch (const json::exception& e) {
            stepError = e.what();
        }
        if (!s) {
            // Too deep is said once, not once per level it passed through.
            if (stepError == TooDeep()) return error = stepError, nullptr;
            return error = where + " (" + verb + "): " + (stepError.empty() ? "invalid" : stepError), nullptr;
        }
        s->description = Abbreviated(step);
        if (step.contains("at")) {
            if (!step["at"].is_number()) return error = where + ": \"at\" wants seconds", nullptr;
            // Tick takes a negative time as no start time at all, so such a step runs as soon as
            // its turn comes.
            s->at = step["at"].get<double>();
        }
        if (step.contains("frame")) {
            if (!step["frame"].is_number_unsigned()) return error = where + ": \"frame\" wants a frame number", nullptr;
            s->frame = step["frame"].get<long>();
        }
        script->_steps.push_back(std::move(s));
    }
    return script;
}

// False means only that a step failed. True covers both "still playing" and "played to the end",
// so the caller asks Finished() to tell them apart. After a failure the same step is still the
// current one, and ticking again would run it again.
bool Script::Tick(ScriptContext& ctx) {
    // Several instant steps may run before one frame; a bound keeps a malformed chain finite.
    for (int guard = 0; guard < 10000 && _next < _steps.size(); ++guard) {
        ScriptStep& step = *_steps[_next];
        // "at" is a point on the unscaled clock, not a delay after the previous step: a step at
        // 2.0 whose turn comes at 3.5 runs at once. A step with both "at" and "frame" waits until
        // both are reached.
        if (step.at >= 0 && Rv::Time::UnscaledTime() + 1e-9 < step.at) return true;
        if (step.frame >= 0 && Rv::Time::FrameCount() < step.frame) return true;
        switch (step.Tick(ctx)) {
            case StepStatus::Running: return true;
            case StepStatus::Failed:
                if (ctx.failure.empty()) ctx.failure = "step failed: " + step.description;
                return false;
            // The loop goes on to the next step in the same frame, so after one tap ends, a second
            // tap queues its Began alongside the first one's Ended. A script that needs a gap has
            // to put a wait or frames step between them.
            case StepStatus::Done: ++_next; break;
        }
    }
    return true;
}

}  // namespace Redvale
