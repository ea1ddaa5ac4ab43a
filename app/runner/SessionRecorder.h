#pragma once
// `redvale --record FILE`: what the user did in a session (touches with their fingers and phases,
// keys, the wheel, the tilt and the simulated phone's movements, and each frame's length), written
// as a script that replays it (docs/SCRIPTING.md, "Recording a session"). The file is written a
// line at a time, so a run that dies leaves a recording that replays up to where it stopped.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Platform.h"

namespace Rv {
class InputState;
}

namespace Redvale {

class SessionRecorder {
public:
    /// What the replay needs to start as the recorded run did.
    struct Start {
        std::string backend{};                 ///< "window" or "headless", for the reader
        std::string scene{};                   ///< the scene it started in; empty: the hub's first
        bool firstStart = true;                ///< the once-per-install screens were left to show
        std::optional<std::string> lang{};     ///< --lang
        std::optional<std::string> language{}; ///< the device's language
        uint32_t seed = 0;
    };

    /// Creates (or empties) `path`; nullptr with `error` naming the file and the reason.
    [[nodiscard]] static std::unique_ptr<SessionRecorder> Open(const std::filesystem::path& path, std::string& error);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// The header; once, before the first frame.
    void Begin(const Start& start);
    /// The length of the frame after `frame` frames, written when it differs from the one before.
    void FrameTime(int64_t frame, float seconds);
    /// What the platform reported for the frame after `frame` frames (after it polled).
    void Input(int64_t frame, const Rv::InputState& input);
    /// The last step (the replay ends after as many frames) and the end of the script.
    void Finish(int64_t frames);

private:
    explicit SessionRecorder(std::FILE* file) noexcept : _file(file) {}
    void Line(int64_t frame, const std::string& step);

    std::FILE* _file;
    bool _failed = false;
    float _frameTime = 0.0f;
    std::set<int> _fingers;  // fingers that began and have not ended
    glm::vec3 _acceleration{0.0f, -1.0f, 0.0f};
    glm::quat _attitude{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _cameraPosition{0.0f};
    glm::quat _cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The platform a recorded session runs on: `inner`'s frames and input, each told to the recorder.
class RecordingPlatform final : public Rv::IPlatform {
public:
    RecordingPlatform(Rv::IPlatform& inner, SessionRecorder& recorder) noexcept : _inner(inner), _recorder(recorder) {}
    [[nodiscard]] float NextFrameDuration() override;
    void PollInput(Rv::InputState& input) override;
    void Render() override { _inner.Render(); }

private:
    Rv::IPlatform& _inner;
    SessionRecorder& _recorder;
};

}  // namespace Redvale
