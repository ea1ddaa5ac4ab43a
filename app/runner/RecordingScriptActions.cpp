/*
 * Builds the screen recorder's script verbs out of smaller steps. Each verb's factory makes a
 * fresh list, typically a button tap, a wait for the state that tap should bring about and a pause
 * for the fade, and wraps it in a SequenceStep that the script sees as one step. The waits look up
 * the AR UI anew each time they are asked, so a script can be read before any scene exists. The
 * tapUI and wait verbs are found by name and have to be registered before a script using these
 * verbs is read.
 */
#include "app/runner/RecordingScriptActions.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/Script.h"
#include "ar/recording/VideoRecorder.h"
#include "ar/ui/ARBaseUI.h"
#include "ar/ui/ExperienceRecorderView.h"
#include "ar/ui/ExperienceShareView.h"
#include "engine/core/Log.h"
#include "engine/video/VideoPlayer.h"

namespace Redvale {
namespace {

using nlohmann::json;

// Runs its steps one after the other, as one step.
class SequenceStep final : public ScriptStep {
public:
    // The list must hold no null entries, as Tick calls each one directly.
    explicit SequenceStep(std::vector<std::unique_ptr<ScriptStep>> steps) : _steps(std::move(steps)) {}
    StepStatus Tick(ScriptContext& ctx) override {
        // Goes on to the next step within the same Tick when one is done, so joining steps costs
        // no extra frames. Running and Failed are handed up as they are; a failing step has
        // already described itself in ctx.failure.
        while (_next < _steps.size()) {
            const StepStatus status = _steps[_next]->Tick(ctx);
            if (status != StepStatus::Done) return status;
            ++_next;
        }
        return StepStatus::Done;
    }

private:
    std::vector<std::unique_ptr<ScriptStep>> _steps;
    size_t _next = 0;
};

// Waits for a log line containing the text that comes after the step began.
class WaitForNewLogStep final : public ScriptStep {
public:
    WaitForNewLogStep(std::string text, double timeout) : _text(std::move(text)), _timeout(timeout) {}
    StepStatus Tick(ScriptContext& ctx) override {
        // SIZE_MAX marks a step that has not begun. Starting at the current end of the log keeps
        // the message of an earlier share from satisfying a later one.
        if (_from == SIZE_MAX) {
            _from = ctx.log.size();
            _frames = 0;
        }
        for (size_t i = _from; i < ctx.log.size(); ++i)
            if (ctx.log[i].text.find(_text) != std::string::npos) return StepStatus::Done;
        // The timeout is counted in Ticks at 60 to the second, not by the clock: 5 s allows 301
        // Ticks without a match and fails on the next. The log is searched first, so a line
        // arriving on the last Tick still counts.
        if (++_frames > static_cast<long>(_timeout * 60.0) + 1) {
            ctx.failure = "expectation failed: log line \"" + _text + "\" within " + std::to_string(_timeout) + " s";
            return StepStatus::Failed;
        }
        return StepStatus::Running;
    }

private:
    std::string _text;
    double _timeout;
    size_t _from = SIZE_MAX;
    long _frames = 0;
};

// Builds a step as if the script had held {verb: value} with no other keys, so the verb's own
// defaults apply. Gives null when the verb is not registered.
std::unique_ptr<ScriptStep> Verb(const std::string& verb, const json& value) {
    const StepFactory* factory = ScriptActions::Find(verb);
    std::string error;
    json step = json::object();
    step[verb] = value;
    return factory ? (*factory)(value, step, error) : nullptr;
}

// Null when no AR UI exists, which the waits treat as "not yet" rather than as a failure.
VideoRecorder* Recorder() {
    ARBaseUI* ui = ARBaseUI::Instance();
    return ui ? ui->GetVideoRecorder() : nullptr;
}

ExperienceShareView* ShareView() {
    ARBaseUI* ui = ARBaseUI::Instance();
    return ui ? ui->_experienceShareView.Get() : nullptr;
}

// For a photo a texture is enough. For a video the path must be set and the player actually
// playing, so a view that is up but has not started its video does not count.
bool ShareViewShows(bool video) {
    const ExperienceShareView* view = ShareView();
    if (!view || !view->IsVisible()) return false;
    if (!video) return view->Params().texture != nullptr;
    const Rv::VideoPlayer* player = view->_videoPlayer.Get();
    return !view->Params().videoPath.empty() && player && player->IsPlaying();
}

using Steps = std::vector<std::unique_ptr<ScriptStep>>;

/// The views fade in for half a second, and take no taps until they have.
constexpr double kFadeIn = 0.6;

// The order matters: the tap opens the view, the wait sees it visible, and the pause lets the fade
// end so that the next verb's tap is taken.
void OpenRecorder(Steps& s) {
    s.push_back(Verb("tapUI", "CameraButton"));
    s.push_back(MakeWaitStep([](ScriptContext&) {
        ARBaseUI* ui = ARBaseUI::Instance();
        const ExperienceRecorderView* view = ui ? ui->_experienceRecorderView.Get() : nullptr;
        return view && view->IsVisible();
    }, 3.0, "the recorder view"));
    s.push_back(Verb("wait", kFadeIn));
}

// Ends only once recording really runs, so a wait placed after it measures recorded time without
// the countdown.
void StartRecording(Steps& s) {
    s.push_back(Verb("tapUI", "VideoButton"));
    // The countdown takes three real seconds.
    s.push_back(MakeWaitStep([](ScriptContext&) {
        const VideoRecorder* r = Recorder();
        return r && r->IsRecording();
    }, 6.0, "a recording running"));
}

void StopRecording(Steps& s) {
    s.push_back(Verb("tapUI", "StopButton"));
    s.push_back(MakeWaitStep([](ScriptContext&) { return ShareViewShows(true); }, 10.0,
                             "the share view playing the video"));
    s.push_back(Verb("wait", kFadeIn));
}

/// Registers `verb` taking `true`, building its steps with `build`.
template <class Build>
void RegisterFlag(const std::string& verb, Build build) {
    // `verb` and `build` are captured by value because the factory outlives this call. The steps
    // are built anew for each use, since they remember their progress.
    ScriptActions::Register(verb, [verb, build](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        // Only the JSON value true passes; 1 and "true" are refused.
        if (v != json(true)) return e = verb + " wants true", nullptr;
        Steps steps;
        build(steps);
        return std::make_unique<SequenceStep>(std::move(steps));
    });
}

}  // namespace

void RegisterRecordingScriptActions() {
    RegisterFlag("openRecorder", OpenRecorder);
    RegisterFlag("takePhoto", [](Steps& s) {
        s.push_back(Verb("tapUI", "PhotoButton"));
        s.push_back(MakeWaitStep([](ScriptContext&) { return ShareViewShows(false); }, 3.0, "the share view with the photo"));
        s.push_back(Verb("wait", kFadeIn));
    });
    RegisterFlag("startRecording", StartRecording);
    RegisterFlag("stopRecording", StopRecording);
    ScriptActions::Register("record", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        // Zero is allowed and stops the recording as soon as it is seen running. The type test
        // first keeps get from throwing on text.
        if (!v.is_number() || !(v.get<double>() >= 0.0)) return e = "record wants seconds >= 0", nullptr;
        Steps steps;
        StartRecording(steps);
        // `v` goes to the wait verb unchanged: {"record": 2.5} starts, waits 2.5 seconds and
        // stops, ending with the share view playing the video.
        steps.push_back(Verb("wait", v));
        StopRecording(steps);
        return std::make_unique<SequenceStep>(std::move(steps));
    });
    RegisterFlag("share", [](Steps& s) {
        s.push_back(Verb("tapUI", "ShareButton"));
        s.push_back(std::make_unique<WaitForNewLogStep>("Share complete", 5.0));
    });
    RegisterFlag("leaveShare", [](Steps& s) {
        s.push_back(Verb("tapUI", "ShareBackButton"));
        s.push_back(MakeWaitStep([](ScriptContext&) {
            const VideoRecorder* r = Recorder();
            // Asks the recorder rather than the view: the share is over only when it is neither
            // recording nor sharing. Without a recorder this stays false.
            return r && !r->IsRecordingOrSharing();
        }, 3.0, "the share view left"));
        s.push_back(Verb("wait", kFadeIn));
    });
}

}  // namespace Redvale
