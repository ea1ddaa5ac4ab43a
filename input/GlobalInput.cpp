/*
 * Turns the first touch into gesture events, one step per frame. A press starts a hold timer
 * unless it lands on UI; movement past a threshold turns the touch into a swipe, and the release
 * ends the hold or swipe, or else counts as a tap. Flags kept between frames carry this state, and
 * a second finger resets them. Initialize has to run before the first step, because the swipe
 * thresholds start as screen fractions.
 */
#include "input/GlobalInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"

namespace Tenvar {

void GlobalInput::Awake() { Initialize(); }

// Reached from both Awake and OnHubInitialize, in either order. The guard matters because the
// thresholds are scaled in place: 0.01 on a 1080 pixel wide screen becomes 10.8, and a second pass
// would multiply that again.
void GlobalInput::Initialize() {
    if (_isInitialized) return;
    _swipeBeginHorizontalTreshold *= static_cast<float>(Rv::Screen::Width());
    _swipeBeginVerticalTreshold *= static_cast<float>(Rv::Screen::Height());
    if (_disableMultitouch) Rv::Input::State().multiTouchEnabled = false;
    _isInitialized = true;
}

void GlobalInput::ClearEvents() noexcept {
    for (auto* e : {&onTap, &onFingerDown, &onFingerUp, &onSwipeBegin, &onSwipeProcess, &onSwipeEnd,
                    &onSwipeInDirection, &onSwipeInDirectionProcess, &onFingerHold, &onFingerHoldSwipe,
                    &onFingerHoldEnd})
        e->Clear();
    // Cleared apart from the list above because it carries no position and so has another type.
    OnEscapePressed.Clear();
}

glm::vec2 GlobalInput::GetDeviceTouch0Position() noexcept {
    if (Rv::Application::IsEditor()) return Rv::Input::MousePosition();
    // With no finger down, the last known position.
    static glm::vec2 last{0.0f};
    if (Rv::Input::TouchCount() > 0) last = Rv::Input::GetTouch(0).position;
    return last;
}

glm::vec2 GlobalInput::GetDeviceTouch0AboveFingerPosition() noexcept {
    return GetDeviceTouch0Position() + glm::vec2(0.0f, 0.15f * static_cast<float>(Rv::Screen::Height()));
}

// Expects a normalized vector. (0.3, 0.95) gives up, while (0.6, 0.8) passes no test and gives
// zero. If both parts are under 0.5 in size, the later horizontal tests win.
glm::vec2 GlobalInput::GetSwipeDir(glm::vec2 v) noexcept {
    glm::vec2 dir(0.0f);
    if (v.x < 0.5f && v.y > 0 && v.x > -0.5f) dir = {0, 1};
    if (v.x < 0.5f && v.y < 0 && v.x > -0.5f) dir = {0, -1};
    if (v.y < 0.5f && v.x < 0 && v.y > -0.5f) dir = {-1, 0};
    if (v.y < 0.5f && v.x > 0 && v.y > -0.5f) dir = {1, 0};
    return dir;
}

void GlobalInput::Update() {
    GestureStep();
    if (Rv::Input::GetKeyDown(Rv::KeyCode::Escape) && !_disableEscapeButton) {
        // Cleared before raising, so a press consumed earlier does not silence this one's
        // handlers.
        _escapeConsumed = false;
        OnEscapePressed.Raise();
    }
}

void GlobalInput::RefreshOverUiFlag() {
    // Without an event system the flag keeps its value.
    Rv::EventSystem* events = Rv::EventSystem::Current();
    if (!events || Rv::Input::TouchCount() == 0) return;
    _isPointerOverUIFlag = events->IsPointerOverGameObject(Rv::Input::GetTouch(0).fingerId);
}

// Raises no end events; listeners are not told that the swipe or hold was dropped.
void GlobalInput::ResetTouchState() noexcept {
    swipeBegin = false;
    _fingerHoldStill = false;
    _fingerHoldStillTriggered = false;
}

void GlobalInput::BeginSwipe(glm::vec2 position) {
    swipeBegin = true;
    _fingerHoldStill = false;  // a swipe cancels a pending hold
    onSwipeBegin.Raise(position);
}

void GlobalInput::GestureStep() {
    const int n = Rv::Input::TouchCount();
    if (n == 0) {
        _twoTouchActive = false;
        return;
    }
    if (n >= 2) {
        // A touch interrupted by a second finger must not leave its swipe or hold half-open
        // for the next single touch.
        if (!_twoTouchActive) ResetTouchState();
        _twoTouchActive = true;
        return;
    }
    const Rv::Touch t = Rv::Input::GetTouch(0);
    // The finger left over from a two-finger touch stays ignored until it lifts, so it cannot
    // produce a stray tap or swipe.
    if (_twoTouchActive) {
        if (t.phase == Rv::TouchPhase::Ended) _twoTouchActive = false;
        return;
    }

    // Runs ahead of the phase switch, so a hold can fire in the frame the finger moves or lifts.
    // It reports the press position. With a 0.3 timeout and frames of 0.125 seconds, it fires on
    // the third frame after the press.
    if (_fingerHoldStill) {
        _fingerHoldCurrentTimeout += Rv::Time::UnscaledDeltaTime();
        if (_fingerHoldCurrentTimeout > _fingerHoldTimeout) {
            onFingerHold.Raise(_firstPressPos);
            _fingerHoldStill = false;
            _fingerHoldStillTriggered = true;
        }
    }

    switch (t.phase) {
        case Rv::TouchPhase::Began:
            RefreshOverUiFlag();
            _firstPressPos = t.position;
            onFingerDown.Raise(t.position);
            // A press on UI only loses the hold; it can still become a swipe or a tap.
            if (!_isPointerOverUIFlag) {
                _fingerHoldCurrentTimeout = 0.0f;
                _fingerHoldStill = true;
                _fingerHoldStillTriggered = false;
            }
            break;
        case Rv::TouchPhase::Moved: {
            // Once a hold has fired, its listeners take over the movement. Without any, the touch
            // can still become a swipe.
            if (_fingerHoldStillTriggered && onFingerHoldSwipe.HasSubscribers()) {
                onFingerHoldSwipe.Raise(t.position);
                break;
            }
            RefreshOverUiFlag();
            _currentSwipe = t.position - _firstPressPos;
            if (std::abs(_currentSwipe.x) > _swipeBeginHorizontalTreshold && !swipeBegin) {
                BeginSwipe(t.position);
            } else if (swipeBegin) {
                // Change since the previous move, as lastSwipe is updated on each pass below; a
                // finger that has not really moved raises nothing.
                const glm::vec2 d = _currentSwipe - lastSwipe;
                if (glm::dot(d, d) >= 1e-10f) {
                    onSwipeProcess.Raise(t.position);
                    // Uses the whole path since the press, not the latest step, so a brief wobble
                    // does not flip the direction.
                    onSwipeInDirectionProcess.Raise(GetSwipeDir(Rv::SafeNormalize(_currentSwipe)));
                }
            } else if (std::abs(_currentSwipe.y) > _swipeBeginVerticalTreshold) {
                BeginSwipe(t.position);
            }
            lastSwipe = _currentSwipe;
            break;
        }
        case Rv::TouchPhase::Ended:
        case Rv::TouchPhase::Canceled: {
            const glm::vec2 p = t.position;
            _fingerHoldStill = false;
            if (_fingerHoldStillTriggered) {
                onFingerHoldEnd.Raise(p);
                _fingerHoldStillTriggered = false;
                // A swipe that began after the hold fired still gets its end event here, but no
                // direction.
                if (swipeBegin) {
                    onSwipeEnd.Raise(p);
                    swipeBegin = false;
                }
            } else if (swipeBegin) {
                _currentSwipe = Rv::SafeNormalize(p - _firstPressPos);
                onSwipeEnd.Raise(p);
                onSwipeInDirection.Raise(GetSwipeDir(_currentSwipe));
                swipeBegin = false;
            } else {
                // Reached only when neither a hold nor a swipe took place, so onFingerUp does not
                // pair with every onFingerDown.
                onFingerUp.Raise(p);
                // A cancelled touch (the system took it) is no tap.
                if (t.phase == Rv::TouchPhase::Ended) onTap.Raise(p);
            }
            break;
        }
        case Rv::TouchPhase::Stationary: break;
    }
}

}  // namespace Tenvar
