#pragma once
// Grows a popup's frame out of the rectangle that opened it (a button) and shrinks it back into
// it on close. Without a caller the frame grows from the override rectangle, else from its own
// resting place, at size zero.
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "ui/animators/UIElementAnimator.h"

namespace Rv {
class Camera;
}  // namespace Rv

class TransformationUIElementAnimator : public UIElementAnimator {
public:
    /// Answers the camera of the UI controller enclosing `animator`, or nullptr. The UI
    /// controllers install it; while none is installed there is no camera and callers are ignored.
    using CameraResolver = std::function<Rv::Camera*(const Rv::Component& animator)>;
    static void SetCameraResolver(CameraResolver resolver);

    Rv::Ref<Rv::RectTransform> _maskTransform;  ///< the popup's clipping frame; the own rectangle when empty
    Rv::AnimationCurve _fadeInSizeModifier = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::AnimationCurve _fadeOutSizeModifier = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::AnimationCurve _fadeInPositionModifier = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::AnimationCurve _fadeOutPositionModifier = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _overrideFadeInDurartion = -1.0f;  ///< -1: the default fade-in duration
    /// Clipping (a Mask or RectMask2D on the frame) is off while the popup rests open.
    bool _disableMaskOnAnimFinished = false;
    Rv::Ref<Rv::RectTransform> _overrideCallerPosition;

    void Initialize() override;
    void FadeIn(Action completeCallback) override;
    void OnFadeInUpdate(float t) override;
    void FadeInComplete(Action completeCallback) override;
    void FadeOut(Action completeCallback) override;
    void OnFadeOutUpdate(float t) override;
    void FadeOutComplete(Action completeCallback) override;
    void OnOrientationChange() override;

    /// A new height of the frame at rest (its pivot stays put): the next fade-in grows to it. A
    /// frame with no resting layout yet takes it at once.
    void SetRestingHeight(float height);
    /// The rectangle the next fade-in grows from; ignored for none or without a camera.
    void SetCallerRectTransform(Rv::RectTransform* caller);
    [[nodiscard]] bool HasCaller() const noexcept { return static_cast<bool>(_caller); }

private:
    void Apply(glm::vec2 offsetMin, glm::vec2 offsetMax, glm::vec3 position);
    void Interpolate(float sizeT, float positionT, bool outward);
    void SetMaskEnabled(bool enabled);
    void TakeRestingLayout();

    static CameraResolver& Resolver();

    Rv::Ref<Rv::RectTransform> _caller;
    Rv::Ref<Rv::Camera> _camera;
    Rv::Ref<Rv::Component> _mask;
    Rv::Rect _restingRect{};
    glm::vec2 _restingOffsetMin{0.0f};
    glm::vec2 _restingOffsetMax{0.0f};
    glm::vec3 _restingWorldPosition{0.0f};
    glm::vec3 _callerWorldPosition{0.0f};
    glm::vec2 _callerSize{0.0f};
    glm::vec2 _fadeInOffsetMin{0.0f};
    glm::vec2 _fadeInOffsetMax{0.0f};
    bool _hasRestingLayout = false;
};
