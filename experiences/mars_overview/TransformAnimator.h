#pragma once
// Glides its object to a position, rotation and uniform scale, one timed routine per channel; a
// new glide on a channel replaces the running one and starts from where the object is. While a
// rotation runs the object's touch rotation takes no input; afterwards it gets back the state its
// owner asked for (`SetTouchRotationEnabled`), so a glide never turns it on behind the owner's back.
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

namespace Tenvar {

class TouchRotation;

class TransformAnimator : public Rv::Component {
public:
    using Action = std::function<void()>;

    /// Scene data: the easing of every glide (progress 0..1 to eased 0..1); linear when empty.
    Rv::AnimationCurve _animationsSmoothness = Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    void MoveTo(const glm::vec3& position, float duration, Action onComplete = nullptr);
    /// `local`: the rotation (and its start) in the parent's space, else in the world's.
    virtual void RotateTo(const glm::quat& rotation, float duration, Action onComplete = nullptr, bool local = false);
    void SetScale(float scale);
    void ScaleTo(float scale, float duration, Action onComplete = nullptr);

    /// The state the touch rotation should have when no rotation glide runs; applied at once
    /// when none does.
    void SetTouchRotationEnabled(bool enabled);
    [[nodiscard]] bool TouchRotationWanted() const noexcept { return _touchRotationWanted; }
    [[nodiscard]] TouchRotation* GetTouchRotation();

    [[nodiscard]] bool IsMoving() const noexcept { return _moveRoutine.IsRunning(); }
    [[nodiscard]] bool IsRotating() const noexcept { return _rotateRoutine.IsRunning(); }
    [[nodiscard]] bool IsScaling() const noexcept { return _scaleRoutine.IsRunning(); }

    /// Normalized linear interpolation along the shorter arc, `t` clamped to 0..1.
    [[nodiscard]] static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) noexcept;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    [[nodiscard]] float Ease(float p) const noexcept;
    void ApplyTouchRotation();

    Rv::RoutineHandle _moveRoutine;
    Rv::RoutineHandle _rotateRoutine;
    Rv::RoutineHandle _scaleRoutine;
    Rv::Ref<TouchRotation> _touchRotation;
    bool _touchRotationLookedUp = false;
    bool _touchRotationWanted = true;
    bool _touchRotationWantedSet = false;
};

}  // namespace Tenvar
