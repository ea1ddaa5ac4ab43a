#pragma once
// The deterministic backend: a fixed frame time, input queued by scripts or tests, no output.
#include <filesystem>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace Rv {

class HeadlessPlatform final : public IPlatform {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

    explicit HeadlessPlatform(float frameTime = kDefaultFrameTime) : _frameTime(frameTime) {}

    [[nodiscard]] float NextFrameDuration() override { return _frameTime; }
    void PollInput(InputState& input) override;
    void SetFrameTime(float seconds) noexcept { _frameTime = seconds; }

    // Input for the coming frame, applied in the order queued.
    void QueueKeyDown(KeyCode key) { _events.push_back({Kind::KeyDown, key, 0, {}, TouchPhase::Began}); }
    void QueueKeyUp(KeyCode key) { _events.push_back({Kind::KeyUp, key, 0, {}, TouchPhase::Began}); }
    void QueueTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
        _events.push_back({Kind::Touch, KeyCode::None, fingerId, position, phase});
    }
    /// The wheel's scroll for the coming frame (added to what else scrolls in it).
    void QueueScroll(glm::vec2 delta) { _scroll += delta; }
    /// The device's sensors from the coming frame on: gravity in the device's frame, and its attitude.
    void QueueSensors(glm::vec3 acceleration, glm::quat attitude) { _sensors = Sensors{acceleration, attitude}; }

    /// A fresh folder under the system's temporary directory, for a run's persistent data; an
    /// empty path when none can be made there.
    static std::filesystem::path MakeTemporaryRoot(const char* prefix = "redvale");

private:
    enum class Kind { KeyDown, KeyUp, Touch };
    struct Event {
        Kind kind;
        KeyCode key;
        int finger;
        glm::vec2 position;
        TouchPhase phase;
    };
    struct Sensors {
        glm::vec3 acceleration;
        glm::quat attitude;
    };
    float _frameTime;
    std::vector<Event> _events;
    glm::vec2 _scroll{0.0f};
    std::optional<Sensors> _sensors;
};

}  // namespace Rv
