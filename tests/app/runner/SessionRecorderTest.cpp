/*
 * Proves that a recorded run plays back to the same result, first frame by frame and then for a
 * whole game. The first test drives a Runtime through a RecordingPlatform, parses the file it
 * leaves as a Script, and ticks that script against a fresh HeadlessPlatform, comparing one text
 * snapshot per frame. The tests after it read recordings that are cut short or hold an unknown
 * step. The last one plays the lander scenario through the complete runner, replays its recording
 * and compares the two traces.
 */
#include "app/runner/SessionRecorder.h"

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/Runner.h"
#include "app/runner/Script.h"
#include "engine/ar/ARSimulation.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/input/Input.h"
#include "engine/storage/Storage.h"
#include "ui/controllers/UIMasterController.h"

namespace Redvale {
namespace {

// What a frame's code can read of the input, written out so two runs compare as text.
std::string Snapshot() {
    // Input, Time and ARSimulation are read through static calls, so a snapshot describes
    // whichever frame ran last. It has to be taken right after Frame() and before the next input
    // is queued.
    const Rv::InputState& in = Rv::Input::State();
    std::ostringstream s;
    // The stream prints floats with its default six significant digits, so a difference beyond
    // those does not show in the comparison.
    s << Rv::Time::FrameCount() << " dt=" << Rv::Time::UnscaledDeltaTime() << " keys";
    // Three values per key: held, went down, went up. A key pressed and released within one frame
    // can still be seen by its edges.
    for (const Rv::KeyCode k : {Rv::KeyCode::Escape, Rv::KeyCode::Space, Rv::KeyCode::LeftControl, Rv::KeyCode::N})
        s << ' ' << in.Key(k) << in.KeyDown(k) << in.KeyUp(k);
    for (const Rv::Touch& t : in.Touches())
        s << " | f" << t.fingerId << ' ' << Rv::EnumName(t.phase) << " (" << t.position.x << ',' << t.position.y << ") d("
          << t.deltaPosition.x << ',' << t.deltaPosition.y << ')';
    s << " acc " << in.acceleration.x << ',' << in.acceleration.y << ',' << in.acceleration.z << " att "
      << in.gyroAttitude.w << ',' << in.gyroAttitude.x << " scroll " << in.mouseScrollDelta.y << " cam "
      << Rv::ARSimulation::CameraPosition().x << ',' << Rv::ARSimulation::CameraRotation().y;
    return s.str();
}

using Frame = std::function<void(Rv::HeadlessPlatform&)>;

// The inputs that need care: a finger that moves or lifts in the frame it began, a moved
// stationary report, both edges of a key in one frame (either way round), two fingers, the
// sensors, the wheel, the simulated phone posed between frames, frames of changing length.
const std::vector<Frame>& Frames() {
    using P = Rv::TouchPhase;
    // Each entry runs just before one runtime frame, and the entries build on each other: finger 0
    // begins in the first and lifts in the fifth, Space goes down in the sixth and is let go for
    // good in the ninth. Taking one out or moving it can leave a touch or key without its
    // beginning or end.
    static const std::vector<Frame> frames = {
        [](auto& p) { p.QueueTouch(0, {100, 200}, P::Began); },
        [](auto& p) { p.QueueTouch(0, {110, 230.25f}, P::Moved); },
        [](auto&) {},
        [](auto& p) { p.QueueTouch(0, {111, 231}, P::Stationary); },
        [](auto& p) {
            // One finger lifts in the frame in which another begins and moves, so the recording
            // has to keep the events of both fingers apart and in order.
            p.QueueTouch(0, {120, 240}, P::Ended);
            p.QueueTouch(1, {500, 600}, P::Began);
            p.QueueTouch(1, {520, 640}, P::Moved);
            p.QueueKeyDown(Rv::KeyCode::Escape);
            p.QueueKeyUp(Rv::KeyCode::Escape);
        },
        [](auto& p) {
            // This finger lifts at another place than it began, with no frame in between, so
            // neither the short touch nor its movement may be lost.
            p.QueueTouch(2, {10, 10}, P::Began);
            p.QueueTouch(2, {12, 14}, P::Ended);
            p.QueueKeyDown(Rv::KeyCode::Space);
            p.SetFrameTime(0.021f);
        },
        [](auto& p) {
            p.QueueKeyUp(Rv::KeyCode::Space);
            p.QueueKeyDown(Rv::KeyCode::Space);  // let go and pressed again in one frame: held
            p.QueueKeyDown(Rv::KeyCode::LeftControl);
            p.QueueKeyDown(Rv::KeyCode::N);
            p.QueueSensors({0.1f, -0.9f, -0.3f}, glm::quat(0.95f, 0.3f, 0.0f, 0.0f));
            p.QueueScroll({0.0f, -2.0f});
            Rv::ARSimulation::SetCameraPose({0.25f, 1.4f, 0.1f}, glm::quat(0.99f, 0.0f, 0.14f, 0.0f));
        },
        [](auto& p) {
            p.QueueTouch(1, {530, 650}, P::Canceled);
            p.SetFrameTime(1.0f / 60.0f);
        },
        [](auto& p) {
            p.QueueKeyUp(Rv::KeyCode::Space);
            p.QueueKeyUp(Rv::KeyCode::LeftControl);
            p.QueueKeyUp(Rv::KeyCode::N);
        },
        [](auto&) {},
    };
    return frames;
}

TEST(SessionRecorder, AReplayGivesEveryFrameTheInputTheRecordedRunHad) {
    (void)RunnerVerbs();  // every verb registered, the AR ones too
    const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-recorder-test");
    const auto file = dir / "recording.json";
    std::vector<std::string> recorded, replayed;
    {
        // The block ends the recorded run before the replay builds its own platform and runtime.
        // Inside it the order of declaration matters: the runtime uses platform, which uses source
        // and the recorder, and locals are destroyed in reverse.
        std::string error;
        auto recorder = SessionRecorder::Open(file, error);
        ASSERT_NE(recorder, nullptr) << error;
        Rv::HeadlessPlatform source;
        // Input is queued on source, but the runtime is given this wrapper, so what it reads
        // passes through the recorder.
        RecordingPlatform platform(source, *recorder);
        Rv::Runtime runtime(platform);
        Rv::ARSimulation::SetCameraPose({0.0f, 1.4f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The values are read back from the parsed script below, which checks the header as well
        // as the steps.
        recorder->Begin({.backend = "headless", .scene = "MainMenu", .firstStart = false, .lang = "pl", .seed = 7});
        for (const Frame& f : Frames()) {
            f(source);
            runtime.Frame();
            recorded.push_back(Snapshot());
        }
        // The last entry queues nothing, so the length of the run has to be handed over here. A
        // replay that stopped at the last input would come out one snapshot short.
        recorder->Finish(Rv::Time::FrameCount());
    }
    const Rv::TextResult text = Rv::Storage::ReadAllText(file);
    ASSERT_TRUE(text) << text.error;
    std::string error;
    auto script = Script::Parse(*text.text, error);
    ASSERT_NE(script, nullptr) << error << "\n" << *text.text;
    EXPECT_EQ(script->StartScene(), "MainMenu");
    EXPECT_FALSE(script->FirstStart());
    ASSERT_TRUE(script->Recording());
    EXPECT_EQ(script->Recording()->lang, "pl");
    EXPECT_EQ(script->Recording()->seed, 7u);
    // A recording that breaks off still parses but carries a warning, so an empty one shows that
    // the file was closed properly.
    EXPECT_EQ(script->Warning(), "");
    {
        Rv::HeadlessPlatform platform;
        Rv::Runtime runtime(platform);
        // The recorded run moved this pose to 0.25, 1.4, 0.1 in its seventh frame, and it is set
        // through a static call. Both runs therefore set the same start themselves, as every
        // snapshot prints the camera.
        Rv::ARSimulation::SetCameraPose({0.0f, 1.4f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        const std::vector<Rv::LogLine> log;
        ScriptContext ctx{runtime, platform, log, {}, {}, false};
        // Tick goes before Frame because it queues the input which that frame must see. Finished
        // is asked between the two, so the tick that finds the end of the script adds no extra
        // snapshot.
        while (true) {
            ASSERT_TRUE(script->Tick(ctx)) << ctx.failure;
            if (script->Finished()) break;
            runtime.Frame();
            replayed.push_back(Snapshot());
        }
    }
    // Comparing the vectors also compares their lengths, so one frame too many or too few fails as
    // well.
    EXPECT_EQ(replayed, recorded) << *text.text;
    std::filesystem::remove_all(dir);
}

// The start of a recording as a run writes it, for the reading tests.
constexpr const char* kHeader = R"({"recording": {"app": "9.9.9", "backend": "window"}, "scene": "Lander", "firstStart": true, "seed": 3,
"steps": [
{"frame": 0, "frameTime": 0.016666668},
{"frame": 4, "keyDown": "Escape"},
)";

TEST(Recording, CutOffMidLineReplaysTheWholeLinesWithOneWarning) {
    for (const std::string& cut : {std::string(R"({"frame": 5, "keyUp": "Esc)"), std::string()}) {
        std::string error;
        auto script = Script::Parse(kHeader + cut, error);
        ASSERT_NE(script, nullptr) << error;
        const std::string line = cut.empty() ? "after line 4" : "at line 5";
        EXPECT_EQ(script->Warning(), "the recording is cut off " + line +
                                         " (the run that wrote it did not finish); replaying the 2 steps before it");
        EXPECT_EQ(script->StartScene(), "Lander");
    }
    std::string error;
    // Without a recording header nothing is forgiven: otherwise a slip in a script written by hand
    // would quietly shorten it.
    EXPECT_EQ(Script::Parse("[{\"wait\": 1},\n{\"wai", error), nullptr) << "a script that is no recording stays an error";
    EXPECT_EQ(error.rfind("not valid JSON", 0), 0u) << error;
}

TEST(Recording, AStepOfAnotherVersionIsNamedWithBothVersions) {
    std::string error;
    // The list is closed properly here, so the failure comes from the hover step and not from a
    // cut. It is step 3 because the header already holds two.
    const std::string text = std::string(kHeader) + "{\"frame\": 6, \"hover\": [1, 2]},\n{\"frame\": 7, \"wait\": 0}\n]}\n";
    EXPECT_EQ(Script::Parse(text, error), nullptr);
    // The expected text stops just before this program's own version, so a new version does not
    // break the test. The step is quoted as parsed and written out again, which is why its spaces
    // are gone.
    EXPECT_EQ(error.rfind("step 3 has no known action: {\"frame\":6,\"hover\":[1,2]} (recorded by redvale 9.9.9, this is ", 0),
              0u)
        << error;
}

// The trace without the lines a script's own steps write ("[script] ..."): a recording holds
// the input, not the narration. Each run has a data folder of its own: its name is left out.
std::vector<std::string> TraceLines(const std::string& out) {
    static const std::regex folder("redvale-data-[0-9]+-[0-9]+");
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.find("[script]") == std::string::npos) lines.push_back(std::regex_replace(line, folder, "redvale-data"));
    return lines;
}

TEST(Recording, ARecordedLanderGameReplaysToTheSameTraceAndOutcome) {
    const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-record-lander");
    const std::string recording = (dir / "lander.json").string();
    const char* content = std::getenv("REDVALE_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    const std::string scenario = (std::filesystem::path(content).parent_path() / "scenarios" / "lander_land.json").string();
    auto run = [&](std::vector<std::string> args, std::string& out) {
        // Both runs get the same options here and differ only in args. The error stream must stay
        // empty too, which catches a warning that would not change the exit code.
        args.insert(args.end(), {"--headless", "--temp-data", "--trace", "--content", content});
        const ParseResult parsed = ParseOptions(args, content);
        EXPECT_EQ(parsed.error, "");
        std::ostringstream o, e;
        const int code = Redvale::Run(parsed.options, o, e);
        out = o.str();
        EXPECT_EQ(e.str(), "");
        return code;
    };
    // The UI's one instance says the screen's scale once per process: made before both runs, so
    // neither says it.
    (void)::UIMasterController::Instance();
    std::string played, replayed;
    // The language is given to this run alone; the replay has to take it from the recording, as
    // the last check confirms.
    ASSERT_EQ(run({"--script", scenario, "--record", recording, "--lang", "pl"}, played), 0);
    ASSERT_NE(played.find("[LanderLevelController] landing succeeded"), std::string::npos) << "the scenario lands";
    ASSERT_EQ(run({"--script", recording}, replayed), 0);
    EXPECT_EQ(TraceLines(replayed), TraceLines(played));
    EXPECT_NE(replayed.find("language for this run: pl"), std::string::npos) << "the recording keeps the language";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Redvale
