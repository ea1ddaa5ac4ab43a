#pragma once
// Turns SDL events into the engine's input: the left mouse button is finger 0, Shift while
// dragging adds finger 1 mirrored about the press point (pinch and twist), the wheel is the
// scroll delta, keys map to key codes (Escape is the back key), and I/J/K/L tilt the device.
// Pure state: no window or SDL initialisation needed, so it can be fed synthetic events.
#include <SDL2/SDL_events.h>
#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace Rv {

/// The engine key for an SDL key; KeyCode::None for keys the engine has no code for.
[[nodiscard]] KeyCode KeyCodeFromSdl(SDL_Keycode key) noexcept;

class DesktopInput {
public:
    static constexpr float kTiltSpeedDegrees = 60.0f;  ///< per second while a tilt key is held
    static constexpr float kMaxTiltDegrees = 60.0f;

    /// Window size in SDL coordinates and the drawable pixels per window unit.
    void SetWindowSize(int width, int height, float pixelScale = 1.0f) noexcept;
    /// Applies one event to `input` (between BeginFrame and the frame's systems).
    void Handle(const SDL_Event& event, InputState& input);
    /// Moves the tilt towards the held keys (or back to level) and writes the sensors.
    void UpdateSensors(float dt, InputState& input);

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
};

}  // namespace Rv
