#pragma once
// Turns the panorama by dragging: sideways about the child's own y axis, up and down about the
// parent's own x axis; let go during a drag, the panorama coasts on along the damping curve.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

class PanoramaRotator : public Rv::Component {
public:
    enum class InputMode { Mouse = 0, Touch = 1 };

    // Scene data.
    Rv::Ref<Rv::GameObject> _parent;  ///< turned about its local x axis (up and down)
    Rv::Ref<Rv::GameObject> _child;   ///< turned about its local y axis (left and right)
    float _touchMoveSensitivity = 0.01f;  ///< per pixel and second
    float _mouseMoveSensitivity = 0.01f;  ///< per pixel
    Rv::AnimationCurve _dampCurve = Rv::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float _dampDuration = 1.0f;  ///< seconds of coasting; zero or less: none

    void SetActive(bool isActive) noexcept { _isActive = isActive; }
    [[nodiscard]] bool IsActive() const noexcept { return _isActive; }
    [[nodiscard]] bool IsCoasting() const noexcept { return _dampRoutine.IsRunning(); }
    [[nodiscard]] bool ValidTouch() const noexcept { return _validTouch; }
    [[nodiscard]] glm::vec2 DeltaTouchPos() const noexcept { return _deltaTouchPos; }
    [[nodiscard]] InputMode Mode() const noexcept { return _mode; }
    void SetMode(InputMode mode) noexcept { _mode = mode; }
    /// Turns the child by 2·dx about its y axis and the parent by 2·dy about its x axis (radians).
    void Turn(float dx, float dy);

protected:
    void Awake() override;
    void Update() override;

private:
    void Begin(glm::vec2 position);
    void Move(glm::vec2 position, float factor);
    void End();
    static Rv::Routine DampRoutine(Rv::Ref<PanoramaRotator> self);

    Rv::RoutineHandle _dampRoutine;
    InputMode _mode = InputMode::Touch;
    glm::vec2 _prevTouchesPos{0.0f};
    glm::vec2 _currTouchesPos{0.0f};
    glm::vec2 _deltaTouchPos{0.0f};
    bool _validTouch = false;
    bool _isActive = false;
};
