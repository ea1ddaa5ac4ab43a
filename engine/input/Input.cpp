/*
 * Keeps one process-wide input state and answers the game's questions about it. Key and finger
 * reports become held keys, one-frame edges and touches with phases, and mouse queries are
 * answered from finger 0. BeginFrame has to run before a frame's reports arrive, because it wipes
 * the edges and deltas they leave behind.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Rv {
namespace {

// Indexed by KeyCode value, so the order must match the enum exactly. A missing entry would still
// compile and leave an empty name at the end.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kKeyNames = {
    "None", "Backspace", "Tab", "Return", "Escape", "Space",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "UpArrow", "DownArrow", "RightArrow", "LeftArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

InputState g_state;
// Outlives the touch, so the mouse keeps a position once finger 0 is gone.
glm::vec2 g_lastMouse{0.0f};

// The pointer aims into the touch vector; adding or erasing touches invalidates it.
const Touch* Finger0() {
    for (const Touch& t : g_state.Touches())
        if (t.fingerId == 0) return &t;
    return nullptr;
}

}  // namespace

std::string_view EnumName(KeyCode key) noexcept {
    const auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : std::string_view{};
}

// Exact, case-sensitive match. The search skips index 0 because "None" and unknown names give the
// same result.
KeyCode KeyCodeFromName(std::string_view name) noexcept {
    for (size_t i = 1; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string_view EnumName(TouchPhase phase) noexcept {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return {};
}

void InputState::BeginFrame() {
    _down.reset();
    _up.reset();
    mouseScrollDelta = glm::vec2(0.0f);
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
}

void InputState::PressKey(KeyCode key) {
    // The edge is tested before the key is marked held, so a repeated press while held raises no
    // second KeyDown.
    if (!_held.test(Index(key))) _down.set(Index(key));
    _held.set(Index(key));
}

void InputState::ReleaseKey(KeyCode key) {
    // A release without a prior press raises no KeyUp. Press and release within one frame leave
    // both edges set and the key not held.
    if (_held.test(Index(key))) _up.set(Index(key));
    _held.reset(Index(key));
}

void InputState::SetTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    if (it == _touches.end()) {
        if (phase != TouchPhase::Began) return;  // a finger must begin before it can move or end
        _touches.push_back(Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began, 1});
        return;
    }
    // Deltas add up over several reports in a frame: x going 10, 13, 18 gives 8. This must precede
    // the position update.
    it->deltaPosition += position - it->position;
    it->position = position;
    // A finger that began this frame keeps Began even if it already moved.
    if (it->phase != TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
        it->phase = phase;
}

Touch Input::GetTouch(int index) noexcept {
    const auto& touches = g_state.Touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) noexcept {
    if (button != 0) return false;
    const Touch* t = Finger0();
    return t != nullptr;
}

bool Input::GetMouseButtonDown(int button) noexcept {
    const Touch* t = button == 0 ? Finger0() : nullptr;
    return t && t->phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) noexcept {
    const Touch* t = button == 0 ? Finger0() : nullptr;
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

glm::vec2 Input::MousePosition() noexcept {
    // Refreshed on reading, so after the finger lifts this returns the position seen by the last
    // call made while it was down.
    if (const Touch* t = Finger0()) g_lastMouse = t->position;
    return g_lastMouse;
}

InputState& Input::State() noexcept { return g_state; }

}  // namespace Rv
