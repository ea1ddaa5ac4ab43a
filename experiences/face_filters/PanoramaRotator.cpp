#include "experiences/face_filters/PanoramaRotator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

// Every backend delivers touches (the desktop one turns the mouse into finger 0), so the touch
// reading is the one a device takes; the mouse reading stays for a pointer-only platform.
void PanoramaRotator::Awake() { _mode = InputMode::Touch; }

void PanoramaRotator::Update() {
    if (!_isActive) return;
    const Rv::EventSystem* events = Rv::EventSystem::Current();
    if (_mode == InputMode::Touch) {
        if (Rv::Input::TouchCount() != 1) return;
        const Rv::Touch touch = Rv::Input::GetTouch(0);
        // Without an event system nothing can tell the UI apart: the pointer counts as over it.
        if (!events || events->IsPointerOverGameObject(touch.fingerId)) return;
        switch (touch.phase) {
            case Rv::TouchPhase::Began: Begin(touch.position); break;
            case Rv::TouchPhase::Moved:
            case Rv::TouchPhase::Stationary:
                if (_validTouch) Move(touch.position, _touchMoveSensitivity * Rv::Time::DeltaTime());
                break;
            case Rv::TouchPhase::Ended: End(); break;
            case Rv::TouchPhase::Canceled: break;
        }
        return;
    }
    if (!events || events->IsPointerOverGameObject(-1)) return;
    const glm::vec2 mouse = Rv::Input::MousePosition();
    if (Rv::Input::GetMouseButtonDown(0))
        Begin(mouse);
    else if (Rv::Input::GetMouseButton(0)) {
        if (_validTouch) Move(mouse, _mouseMoveSensitivity);
    } else if (Rv::Input::GetMouseButtonUp(0))
        End();
}

void PanoramaRotator::Begin(glm::vec2 position) {
    if (_dampRoutine) StopRoutine(_dampRoutine);
    _prevTouchesPos = position;
    // A press that never moves must not coast on with the previous drag's turn.
    _deltaTouchPos = glm::vec2(0.0f);
    _validTouch = true;
}

void PanoramaRotator::Move(glm::vec2 position, float factor) {
    _currTouchesPos = position;
    _deltaTouchPos = {(_currTouchesPos.x - _prevTouchesPos.x) * factor, -(_currTouchesPos.y - _prevTouchesPos.y) * factor};
    Turn(_deltaTouchPos.x, _deltaTouchPos.y);
    _prevTouchesPos = _currTouchesPos;
}

void PanoramaRotator::End() {
    if (_validTouch && _deltaTouchPos != glm::vec2(0.0f) && _dampDuration > 0.0f) {
        if (_dampRoutine) StopRoutine(_dampRoutine);
        _dampRoutine = StartRoutine(DampRoutine(Rv::Ref<PanoramaRotator>(this)));
    }
    _validTouch = false;
}

void PanoramaRotator::Turn(float dx, float dy) {
    if (Rv::GameObject* child = _child.Get()) {
        Rv::Transform& t = child->GetTransform();
        t.SetLocalRotation(t.LocalRotation() * Rv::Quaternion(std::cos(dx), 0.0f, std::sin(dx), 0.0f));
    }
    if (Rv::GameObject* parent = _parent.Get()) {
        Rv::Transform& t = parent->GetTransform();
        t.SetLocalRotation(t.LocalRotation() * Rv::Quaternion(std::cos(dy), std::sin(dy), 0.0f, 0.0f));
    }
}

Rv::Routine PanoramaRotator::DampRoutine(Rv::Ref<PanoramaRotator> self) {
    const double start = Rv::Time::time();
    float previous = -1.0f;
    for (;;) {
        if (!self) co_return;
        const float duration = self->_dampDuration;
        // Ends on the first frame after the one that reached the duration.
        if (previous >= duration || duration <= 0.0f) co_return;
        const float e = static_cast<float>(Rv::Time::time() - start);
        const float a = self->_dampCurve.Evaluate(e / duration);
        self->Turn(a * self->_deltaTouchPos.x, a * self->_deltaTouchPos.y);
        previous = e;
        co_await Rv::WaitForNextFrame{};
    }
}
