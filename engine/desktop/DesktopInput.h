#pragma once
// Turns SDL events into the engine's input: the left mouse button is finger 0, Shift while
// dragging adds finger 1 mirrored about the press point (pinch and twist), the wheel is the
// scroll delta, keys map to key codes (Escape is the back key), I/J/K/L tilt the device, and
// W/A/S/D/Q/E with right-button drags walk and turn the simulated AR device round the room.
// Pure state: no window or SDL initialisation needed, so it can be fed synthetic events.
#include <SDL2/SDL_events.h>
#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace Rv {

/// What the walking keys and the right button ask of the simulated AR device in one frame.
struct DeviceMotion {
    glm::vec3 move{0.0f};  ///< metres along the heading: x right, y up, z forward
    glm::vec2 turn{0.0f};  ///< degrees: x turns right, y looks down

    [[nodiscard]] bool IsZero() const noexcept { return move == glm::vec3(0.0f) && turn == glm::vec2(0.0f); }
};

/// The device pose after `motion`: it walks level along its heading (so looking down does not
/// walk into the table), turns about the room's up axis and pitches about its own right axis,
/// the pitch kept within +-85 degrees; the roll levels out.
void StepDevicePose(Vector3& position, Quaternion& rotation, const DeviceMotion& motion) noexcept;

/// The engine key for an SDL key; KeyCode::None for keys the engine has no code for.
[[nodiscard]] KeyCode KeyCodeFromSdl(SDL_Keycode key) noexcept;

class DesktopInput {
public:
    static constexpr float kTiltSpeedDegrees = 60.0f;  ///< per second while a tilt key is held
    static constexpr float kMaxTiltDegrees = 60.0f;
    static constexpr float kWalkSpeed = 0.8f;            ///< metres per second while a walking key is held
    static constexpr float kTurnDegreesPerUnit = 0.3f;  ///< per window unit of right-button drag

    /// Window size in SDL coordinates and the drawable pixels per window unit.
    void SetWindowSize(int width, int height, float pixelScale = 1.0f) noexcept;
    /// Applies one event to `input` (between BeginFrame and the frame's systems).
    void Handle(const SDL_Event& event, InputState& input);
    /// Moves the tilt towards the held keys (or back to level) and writes the sensors.
    void UpdateSensors(float dt, InputState& input);

    /// The walk over `dt` seconds and the turn dragged since the last call (which it clears).
    [[nodiscard]] DeviceMotion TakeDeviceMotion(float dt) noexcept;

    /// Pitch (I forward, K back) and roll (L right, J left), degrees.
    [[nodiscard]] glm::vec2 Tilt() const noexcept { return _tilt; }
    [[nodiscard]] bool SecondFingerDown() const noexcept { return _secondDown; }

private:
    [[nodiscard]] glm::vec2 ToScreen(int x, int y) const noexcept;
    void MoveFingers(glm::vec2 position, bool shift, InputState& input);

    int _height = 960;
    float _pixelScale = 1.0f;
    bool _mouseDown = false;
    bool _secondDown = false;
    glm::vec2 _pressPoint{0.0f};
    glm::vec2 _mouse{0.0f};
    glm::vec2 _tilt{0.0f};
    bool _shiftHeld = false;
    bool _tiltKeys[4] = {false, false, false, false};  // I, K, J, L
    bool _walkKeys[6] = {false, false, false, false, false, false};  // W, S, A, D, Q, E
    bool _turning = false;
    glm::ivec2 _turnFrom{0};
    glm::vec2 _turn{0.0f};
};

}  // namespace Rv
