/*
 * Turns SDL mouse and keyboard events into touches, keys, scrolling and simulated motion sensors.
 * Handle receives the events: the left button drives finger 0, Shift adds a mirrored finger 1, and
 * a right-button drag collects turning. Tilt and walk keys are just recorded as held there;
 * UpdateSensors and TakeDeviceMotion later scale them by elapsed time, and StepDevicePose applies
 * the resulting motion to a pose. Touch positions depend on the height and pixel scale last given
 * to SetWindowSize.
 */
#include "engine/desktop/DesktopInput.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace Rv {
namespace {

constexpr float kDeg2Rad = 0.017453292519943295f;
// Below this distance from the press point a mirrored finger would sit on finger 0.
constexpr float kMinMirrorDistance = 2.0f;

// Moves by at most `step`, which must not be negative, and stops at the target: 28 towards 30 with
// step 5 gives 30.
float Approach(float value, float target, float step) noexcept {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

}  // namespace

KeyCode KeyCodeFromSdl(SDL_Keycode key) noexcept {
    // The three range mappings need KeyCode to list its letters, digits and function keys
    // consecutively, in the same order as SDL.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + static_cast<int>(key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        // Keypad Enter shares a code with Return, as the back key does with Escape, so readers of
        // the input state cannot tell them apart.
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

void DesktopInput::SetWindowSize(int width, int height, float pixelScale) noexcept {
    (void)width;
    _height = std::max(height, 1);
    // A zero, negative or non-finite scale would collapse or corrupt all positions, so it falls
    // back to 1.
    _pixelScale = pixelScale > 0.0f && std::isfinite(pixelScale) ? pixelScale : 1.0f;
}

// With height 600 and pixel scale 2, window point (100, 50) becomes (200, 1100). The flip comes
// first because _height is in window units.
glm::vec2 DesktopInput::ToScreen(int x, int y) const noexcept {
    // SDL counts from the top-left in window units; the engine from the bottom-left in pixels.
    return glm::vec2(static_cast<float>(x), static_cast<float>(_height - y)) * _pixelScale;
}

void DesktopInput::MoveFingers(glm::vec2 position, bool shift, InputState& input) {
    input.SetTouch(0, position, TouchPhase::Moved);
    // Reflects the finger through the press point: pressed at (100, 100) and moved to (130, 100),
    // the mirror is at (70, 100), so dragging outwards spreads the pair.
    const glm::vec2 mirrored = 2.0f * _pressPoint - position;
    // The distance matters only for starting finger 1; once down, it follows even when the two
    // come close. The limit is in window units, hence the pixel scale.
    if (shift && !_secondDown && glm::length(position - _pressPoint) >= kMinMirrorDistance * _pixelScale) {
        input.SetTouch(1, mirrored, TouchPhase::Began);
        _secondDown = true;
    } else if (shift && _secondDown) {
        input.SetTouch(1, mirrored, TouchPhase::Moved);
    } else if (!shift && _secondDown) {
        input.SetTouch(1, mirrored, TouchPhase::Ended);
        _secondDown = false;
    }
}

void StepDevicePose(Vector3& position, Quaternion& rotation, const DeviceMotion& motion) noexcept {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // Yaw and pitch are recovered from the forward vector, so any roll in the incoming rotation is
    // dropped when it is rebuilt below.
    float yaw = std::atan2(forward.x, forward.z) / kDeg2Rad;
    // Rounding can push the component slightly past 1, where asin would return NaN.
    float pitch = std::asin(std::clamp(-forward.y, -1.0f, 1.0f)) / kDeg2Rad;
    yaw += std::isfinite(motion.turn.x) ? motion.turn.x : 0.0f;
    // Stops short of straight up or down, where forward has no horizontal part left to recover yaw
    // from. A non-finite turn counts as zero.
    pitch = std::clamp(pitch + (std::isfinite(motion.turn.y) ? motion.turn.y : 0.0f), -85.0f, 85.0f);
    rotation = Euler(pitch, yaw, 0.0f);
    const float y = yaw * kDeg2Rad;
    // Built from yaw alone, so walking stays level while looking up or down. At yaw 90, ahead is
    // (1, 0, 0) and right is (0, 0, -1).
    const glm::vec3 right(std::cos(y), 0.0f, -std::sin(y)), ahead(std::sin(y), 0.0f, std::cos(y));
    const glm::vec3 step = right * motion.move.x + glm::vec3(0.0f, motion.move.y, 0.0f) + ahead * motion.move.z;
    // One bad component discards the whole step, since a NaN added to the position would stay
    // there.
    if (std::isfinite(step.x) && std::isfinite(step.y) && std::isfinite(step.z)) position += step;
}

DeviceMotion DesktopInput::TakeDeviceMotion(float dt) noexcept {
    DeviceMotion m;
    // A negative or non-finite dt stops walking for this call, but the collected turn is still
    // handed over.
    const float d = kWalkSpeed * (std::isfinite(dt) && dt > 0.0f ? dt : 0.0f);
    // Opposite keys held together cancel to zero. The indices follow the order set in Handle: W,
    // S, A, D, Q, E.
    auto axis = [&](int plus, int minus) { return (_walkKeys[plus] ? d : 0.0f) - (_walkKeys[minus] ? d : 0.0f); };
    m.move = glm::vec3(axis(3, 2), axis(5, 4), axis(0, 1));
    m.turn = _turn;
    // Cleared once taken, so a drag turns the device once, whereas held walk keys count again on
    // the next call.
    _turn = glm::vec2(0.0f);
    return m;
}

void DesktopInput::Handle(const SDL_Event& event, InputState& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_RIGHT) {
                _turning = true;
                _turnFrom = {event.button.x, event.button.y};
                return;
            }
            // Ignoring a second press while the button is down keeps one Began for each Ended.
            if (event.button.button != SDL_BUTTON_LEFT || _mouseDown) return;
            _mouseDown = true;
            // The press point stays fixed for the whole drag, as it is the centre the second
            // finger is mirrored through.
            _mouse = _pressPoint = ToScreen(event.button.x, event.button.y);
            input.SetTouch(0, _mouse, TouchPhase::Began);
            return;
        case SDL_MOUSEMOTION:
            if (_turning) {
                // Window units, so the turn feels the same whatever the window's pixel density.
                _turn += glm::vec2(static_cast<float>(event.motion.x - _turnFrom.x),
                                   static_cast<float>(event.motion.y - _turnFrom.y)) * kTurnDegreesPerUnit;
                // Moves the anchor along, so the next event adds just its own distance to the
                // running sum.
                _turnFrom = {event.motion.x, event.motion.y};
            }
            // Tracked even with no button down; a change of Shift reuses the last position.
            _mouse = ToScreen(event.motion.x, event.motion.y);
            if (_mouseDown) MoveFingers(_mouse, _shiftHeld, input);
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_RIGHT) {
                _turning = false;
                return;
            }
            // A release with no recorded press is dropped, so finger 0 never ends without having
            // begun.
            if (event.button.button != SDL_BUTTON_LEFT || !_mouseDown) return;
            _mouseDown = false;
            _mouse = ToScreen(event.button.x, event.button.y);
            // Finger 1 ends along with finger 0, or it would stay down after the mouse button is
            // up.
            if (_secondDown) input.SetTouch(1, 2.0f * _pressPoint - _mouse, TouchPhase::Ended);
            _secondDown = false;
            input.SetTouch(0, _mouse, TouchPhase::Ended);
            return;
        case SDL_MOUSEWHEEL: {
            // SDL reports the values reversed in flipped mode, so the sign is turned back here.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.mouseScrollDelta += glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip;
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode sym = event.key.keysym.sym;
            if (sym == SDLK_LSHIFT || sym == SDLK_RSHIFT) {
                _shiftHeld = down;
                // Lets Shift add or lift the second finger in mid-drag without waiting for the
                // mouse to move.
                if (_mouseDown) MoveFingers(_mouse, down, input);
            }
            // These record a held state, so repeats do no harm. The same keys still go on to
            // PressKey and ReleaseKey below.
            switch (sym) {
                case SDLK_i: _tiltKeys[0] = down; break;
                case SDLK_k: _tiltKeys[1] = down; break;
                case SDLK_j: _tiltKeys[2] = down; break;
                case SDLK_l: _tiltKeys[3] = down; break;
                case SDLK_w: _walkKeys[0] = down; break;
                case SDLK_s: _walkKeys[1] = down; break;
                case SDLK_a: _walkKeys[2] = down; break;
                case SDLK_d: _walkKeys[3] = down; break;
                case SDLK_q: _walkKeys[4] = down; break;
                case SDLK_e: _walkKeys[5] = down; break;
                default: break;
            }
            // Auto-repeat must not count as a new press, so only the initial key-down goes
            // through.
            if (event.key.repeat) return;
            const KeyCode key = KeyCodeFromSdl(sym);
            if (key == KeyCode::None) return;
            if (down) input.PressKey(key);
            else input.ReleaseKey(key);
            return;
        }
        default: return;
    }
}

void DesktopInput::UpdateSensors(float dt, InputState& input) {
    const float step = kTiltSpeedDegrees * (std::isfinite(dt) && dt > 0.0f ? dt : 0.0f);
    // With both keys or neither held, the target is 0 and the tilt eases back upright.
    const float pitchTarget = _tiltKeys[0] == _tiltKeys[1] ? 0.0f : (_tiltKeys[0] ? kMaxTiltDegrees : -kMaxTiltDegrees);
    const float rollTarget = _tiltKeys[2] == _tiltKeys[3] ? 0.0f : (_tiltKeys[3] ? kMaxTiltDegrees : -kMaxTiltDegrees);
    _tilt.x = Approach(_tilt.x, pitchTarget, step);
    _tilt.y = Approach(_tilt.y, rollTarget, step);
    // The gravity vector keeps length 1 at any angle: pitch 30 degrees with no roll gives about
    // (0, -0.87, -0.5).
    const float pitch = _tilt.x * kDeg2Rad, roll = _tilt.y * kDeg2Rad;
    // Gravity in device axes (x right, y up the screen, z out of the back): upright is (0, -1, 0);
    // tipping the top away turns it towards -z, rolling right towards +x.
    input.acceleration = glm::vec3(std::sin(roll), -std::cos(roll) * std::cos(pitch), -std::cos(roll) * std::sin(pitch));
    // glm builds this from Euler angles in radians; the middle one stays 0 because no key drives
    // yaw here.
    input.gyroAttitude = glm::quat(glm::vec3(pitch, 0.0f, -roll));
}

}  // namespace Rv
