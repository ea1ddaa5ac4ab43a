#include "input/TouchRotation.h"

#include <algorithm>

#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/platform/Application.h"
#include "input/GlobalInput.h"

namespace Tenvar {

void TouchRotation::OnEnable() {
    _targetRotation = GetTransform().Rotation();
    if (_enableOnAwake) EnableInput();
    if (auto* input = Engine::AppManager::Input()) {
        _fingerDown = input->onFingerDown.Subscribe([this](glm::vec2 p) { OnFingerDown(p); }, *this);
        _swipeProcess = input->onSwipeProcess.Subscribe([this](glm::vec2 p) { OnSwipeProcess(p); }, *this);
    }
}

void TouchRotation::OnDisable() {
    _fingerDown.Disconnect();
    _swipeProcess.Disconnect();
}

void TouchRotation::EnableInput() {
    _isInputEnabled = true;
    _targetRotation = GetTransform().Rotation();
}

void TouchRotation::DisableInput() {
    _isInputEnabled = false;
    _targetRotation = GetTransform().Rotation();
}

bool TouchRotation::LockedByUi() const {
    const auto* input = Engine::AppManager::Input();
    return _lockOverUIObjects && input && input->IsPointerOverUIObject();
}

void TouchRotation::OnFingerDown(glm::vec2 position) {
    _touchAccepted = !LockedByUi();
    if (!_touchAccepted) return;
    _startSwipeRotation = GetTransform().Rotation();
    _screenStartPos = position;
}

void TouchRotation::OnSwipeProcess(glm::vec2 position) {
    // A swipe belongs to the touch that began it: one that began on a button never turns.
    if (!_touchAccepted || LockedByUi()) return;
    const float width = static_cast<float>(std::max(1, Rv::Screen::Width()));
    const float angle =
        std::clamp((_inversed ? -1.0f : 1.0f) * (360.0f / width) * (_screenStartPos.x - position.x), -179.0f, 179.0f);
    // "Followed by" a turn about the object's own up axis: a local rotation, applied on the right.
    _targetRotation = _startSwipeRotation * Rv::AngleAxis(angle, Rv::Vector3Up);
}

void TouchRotation::Update() {
    if (!_isInputEnabled) return;
    const glm::quat current = GetTransform().Rotation();
    if (Rv::Angle(current, _targetRotation) <= 0.0f) return;
    // Capped, so a long frame never overshoots past the target.
    GetTransform().SetRotation(Rv::SlerpUnclamped(current, _targetRotation, std::min(1.0f, 2.0f * Rv::Time::DeltaTime())));
}

}  // namespace Tenvar
