#pragma once
// Input as the game reads it: keys, touches with phases and finger ids, the mouse, and sensors.
// The backend fills an InputState once per frame; `Input` reads the current one.
#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Rv {

enum class KeyCode : uint16_t {
    None = 0,
    Backspace, Tab, Return, Escape, Space,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

std::string_view EnumName(KeyCode key) noexcept;
/// Key by its name ("LeftControl", "N", "Escape"); KeyCode::None when unknown.
KeyCode KeyCodeFromName(std::string_view name) noexcept;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };
std::string_view EnumName(TouchPhase phase) noexcept;

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       ///< pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  ///< since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

/// One frame's input. Backends write through the Set/Press functions between frames.
class InputState {
public:
    void BeginFrame();  ///< clears the edges of the previous frame, ages touches
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    /// Reports a finger this frame. A finger not reported in a frame turns Stationary; an Ended
    /// or Canceled one is gone the frame after.
    void SetTouch(int fingerId, glm::vec2 position, TouchPhase phase);

    [[nodiscard]] bool Key(KeyCode k) const noexcept { return _held.test(Index(k)); }
    [[nodiscard]] bool KeyDown(KeyCode k) const noexcept { return _down.test(Index(k)); }
    [[nodiscard]] bool KeyUp(KeyCode k) const noexcept { return _up.test(Index(k)); }
    [[nodiscard]] const std::vector<Touch>& Touches() const noexcept { return _touches; }

    glm::vec3 acceleration{0.0f, -1.0f, 0.0f};
    glm::quat gyroAttitude{1.0f, 0.0f, 0.0f, 0.0f};
    bool gyroEnabled = false;
    bool multiTouchEnabled = true;
    glm::vec2 mouseScrollDelta{0.0f};

private:
    static size_t Index(KeyCode k) noexcept { return static_cast<size_t>(k); }
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::bitset<kKeys> _held, _down, _up;
    std::vector<Touch> _touches;
    std::vector<bool> _touchReported;
};

/// Read access to the current frame's input (the mouse mirrors finger 0, as on a phone).
class Input {
public:
    [[nodiscard]] static bool GetKey(KeyCode k) noexcept { return State().Key(k); }
    [[nodiscard]] static bool GetKeyDown(KeyCode k) noexcept { return State().KeyDown(k); }
    [[nodiscard]] static bool GetKeyUp(KeyCode k) noexcept { return State().KeyUp(k); }
    [[nodiscard]] static int TouchCount() noexcept { return static_cast<int>(State().Touches().size()); }
    [[nodiscard]] static Touch GetTouch(int index) noexcept;
    [[nodiscard]] static bool GetMouseButton(int button) noexcept;
    [[nodiscard]] static bool GetMouseButtonDown(int button) noexcept;
    [[nodiscard]] static bool GetMouseButtonUp(int button) noexcept;
    [[nodiscard]] static glm::vec2 MousePosition() noexcept;
    [[nodiscard]] static InputState& State() noexcept;
};

}  // namespace Rv
