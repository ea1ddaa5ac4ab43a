/*
 * Writes a running session out as a JSON script that can be replayed frame by frame.
 * RecordingPlatform wraps another platform, forwards its frame durations and input, and passes the
 * results to SessionRecorder, which turns them into step lines stamped with a frame number. Mostly
 * changes are written, so the recorder keeps the last frame time, tilt, camera pose and the
 * fingers that are down. Calls go Open, Begin, the per-frame calls, then Finish; the text is
 * complete JSON only after Finish. One failed write sets `_failed`, which silences the rest.
 */
#include "app/runner/SessionRecorder.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include <nlohmann/json.hpp>

#include "app/runner/Script.h"
#include "engine/ar/ARSimulation.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Redvale {
namespace {

// The shortest text that reads back as the same float, so a replay gets the very same numbers.
std::string Number(float value) {
    char buffer[32];
    const auto [end, ec] = Rv::FloatChars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::string List(std::initializer_list<float> values) {
    std::string out = "[";
    for (const float v : values) {
        // The text starts as "[", so its size passes 1 only once a number is in: 0.5 and 2.5 give
        // "[0.5, 2.5]".
        if (out.size() > 1) out += ", ";
        out += Number(v);
    }
    return out + "]";
}

std::string Point(glm::vec2 screen) {
    const glm::vec2 p = ScreenToScript(screen);
    return List({p.x, p.y});
}

// Gives a bare member without outer braces, because Line puts it in an object next to "frame".
std::string TouchStep(int finger, std::string_view phase, glm::vec2 at) {
    return "\"touch\": {\"finger\": " + std::to_string(finger) + ", \"phase\": \"" + std::string(phase) +
           "\", \"at\": " + Point(at) + "}";
}

// Written x, y, z, w, while glm's quaternion constructor by default takes w first; a reader has to
// keep this order.
std::string Quat(const glm::quat& q) { return List({q.x, q.y, q.z, q.w}); }

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::filesystem::path& path, std::string& error) {
    // Mode "w" empties an existing file at this path.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write the recording '" + path.string() + "': " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(file));
}

// Only closes the file; the closing brackets come from Finish, which has to run first.
SessionRecorder::~SessionRecorder() { std::fclose(_file); }

void SessionRecorder::Begin(const Start& start) {
    nlohmann::ordered_json header = nlohmann::ordered_json::object();
    header[kRecordingKey] = {{"app", REDVALE_VERSION}, {"backend", start.backend}};
    if (!start.scene.empty()) header["scene"] = start.scene;
    header["firstStart"] = start.firstStart;
    if (start.lang) header["lang"] = *start.lang;
    if (start.language) header["language"] = *start.language;
    header["seed"] = start.seed;
    // The header's members on the first line and "steps" on the second: a reader can take the
    // lines of a recording cut short one by one.
    std::string text = header.dump();
    // Swaps the header's closing brace for a comma, so the object stays open for "steps":
    // {..."seed":7} becomes {..."seed":7, and Finish closes it.
    text.back() = ',';
    text += "\n\"steps\": [\n";
    if (std::fputs(text.c_str(), _file) < 0 || std::fflush(_file) != 0) _failed = true;
    // The pose at the start is the baseline, so Input writes an "arCamera" step only once the
    // camera leaves it.
    _cameraPosition = Rv::ARSimulation::CameraPosition();
    _cameraRotation = Rv::ARSimulation::CameraRotation();
}

void SessionRecorder::Line(int64_t frame, const std::string& step) {
    if (_failed) return;
    const std::string line = "{\"frame\": " + std::to_string(frame) + ", " + step + "},\n";
    // Flushed line by line, so the steps so far are out of the process's buffer if the run dies.
    if (std::fputs(line.c_str(), _file) < 0 || std::fflush(_file) != 0) {
        _failed = true;
        Rv::Debug::LogError(std::string("[Recorder] cannot write the recording: ") + std::strerror(errno));
    }
}

void SessionRecorder::FrameTime(int64_t frame, float seconds) {
    // Exact comparison: a run with a steady duration gets one line, and each value holds until the
    // next one.
    if (seconds == _frameTime) return;
    _frameTime = seconds;
    Line(frame, "\"frameTime\": " + Number(seconds));
}

void SessionRecorder::Input(int64_t frame, const Rv::InputState& input) {
    for (auto k = static_cast<uint16_t>(1); k < static_cast<uint16_t>(Rv::KeyCode::Count); ++k) {
        const auto key = static_cast<Rv::KeyCode>(k);
        const bool down = input.KeyDown(key), up = input.KeyUp(key);
        if (!down && !up) continue;
        const std::string name = "\"" + std::string(Rv::EnumName(key)) + "\"";
        // Both edges in one frame: the order that leaves the key as it is now.
        if (down && up && input.Key(key)) Line(frame, "\"keyUp\": " + name);
        // Pressed and released within the frame, key now up: keyDown here, then keyUp below. If
        // the key is now held, keyUp was written above and the last condition keeps it from being
        // repeated.
        if (down) Line(frame, "\"keyDown\": " + name);
        if (up && !(down && input.Key(key))) Line(frame, "\"keyUp\": " + name);
    }
    for (const Rv::Touch& t : input.Touches()) {
        const bool known = _fingers.contains(t.fingerId);
        // A finger at rest adds nothing, so its steps appear only when it moves or changes phase.
        if (t.phase == Rv::TouchPhase::Stationary && t.deltaPosition == glm::vec2(0.0f)) continue;
        if (!known) {
            // Began where it was pressed; a finger that moved or lifted in the frame it began
            // gets its Moved or Ended next.
            Line(frame, TouchStep(t.fingerId, "Began", t.position - t.deltaPosition));
            // Example: a finger first seen as Moved at (110, 200) with delta (10, 0) gets Began at
            // (100, 200), then Moved at (110, 200) from the phase line below.
            _fingers.insert(t.fingerId);
            if (t.phase == Rv::TouchPhase::Began && t.deltaPosition != glm::vec2(0.0f))
                Line(frame, TouchStep(t.fingerId, "Moved", t.position));
        }
        if (t.phase != Rv::TouchPhase::Began) Line(frame, TouchStep(t.fingerId, Rv::EnumName(t.phase), t.position));
        // Forgotten after its last step is written, so a later touch reusing the id gets a new
        // Began.
        if (t.phase == Rv::TouchPhase::Ended || t.phase == Rv::TouchPhase::Canceled) _fingers.erase(t.fingerId);
    }
    if (input.mouseScrollDelta != glm::vec2(0.0f))
        Line(frame, "\"scroll\": " + List({input.mouseScrollDelta.x, input.mouseScrollDelta.y}));
    if (input.acceleration != _acceleration || input.gyroAttitude != _attitude) {
        _acceleration = input.acceleration;
        _attitude = input.gyroAttitude;
        Line(frame, "\"tilt\": {\"acceleration\": " + List({_acceleration.x, _acceleration.y, _acceleration.z}) +
                        ", \"attitude\": " + Quat(_attitude) + "}");
    }
    // The simulated phone, walked in the window or posed by a script.
    const glm::vec3 position = Rv::ARSimulation::CameraPosition();
    const glm::quat rotation = Rv::ARSimulation::CameraRotation();
    if (position != _cameraPosition || rotation != _cameraRotation) {
        _cameraPosition = position;
        _cameraRotation = rotation;
        Line(frame, "\"arCamera\": {\"position\": " + List({position.x, position.y, position.z}) +
                        ", \"rotation\": " + Quat(rotation) + "}");
    }
}

void SessionRecorder::Finish(int64_t frames) {
    if (_failed) return;
    // The last step has no trailing comma, as JSON requires, and its frame number makes a replay
    // run as long as the session did, even if the final frames had no input.
    const std::string end = "{\"frame\": " + std::to_string(frames) + ", \"wait\": 0}\n]}\n";
    if (std::fputs(end.c_str(), _file) < 0 || std::fflush(_file) != 0) {
        _failed = true;
        Rv::Debug::LogError(std::string("[Recorder] cannot write the recording: ") + std::strerror(errno));
    }
}

float RecordingPlatform::NextFrameDuration() {
    const float seconds = _inner.NextFrameDuration();
    // Passes the count as it stands, where PollInput takes one off; both stamp the same frame only
    // if the count advances between the two calls.
    _recorder.FrameTime(Rv::Time::FrameCount(), seconds);
    return seconds;
}

void RecordingPlatform::PollInput(Rv::InputState& input) {
    // The wrapped platform fills `input` first, so the recorder reads this frame's state and not
    // the previous one's.
    _inner.PollInput(input);
    // The frame count already includes the frame being polled for.
    _recorder.Input(Rv::Time::FrameCount() - 1, input);
}

}  // namespace Redvale
