/*
 * Moves a frame between two layouts: the resting one, taken in Initialize, and the one over the
 * caller, taken in FadeIn. SetCallerRectTransform has to come before FadeIn, which uses the
 * caller's stored place and size. The updates blend offsets and world position between the two
 * layouts, and the completions write the end layout exactly. The caller is dropped when the
 * fade-out completes, so the next opening needs it set again.
 */
#include "ui/animators/TransformationUIElementAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace {

// A curve may overshoot: from 10 to 20, t = 1.2 gives 22.
glm::vec2 LerpUnclamped(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * t;
}
glm::vec3 LerpUnclamped(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// One resolver is shared by all animators. As a function-local static it is built on first use, so
// it can be installed during static initialization too.
TransformationUIElementAnimator::CameraResolver& TransformationUIElementAnimator::Resolver() {
    static CameraResolver resolver;
    return resolver;
}

void TransformationUIElementAnimator::SetCameraResolver(CameraResolver resolver) {
    Resolver() = std::move(resolver);
}

void TransformationUIElementAnimator::Initialize() {
    UIElementAnimator::Initialize();
    if (!_maskTransform) _maskTransform = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(GetGameObject()));
    // Initialized again (a show that skips the fade): the frame may still be shrunk into its last
    // caller, so it goes back to the resting layout instead of taking that as the new rest.
    if (_hasRestingLayout)
        Apply(_restingOffsetMin, _restingOffsetMax, _restingWorldPosition);
    else
        TakeRestingLayout();
    // Only exactly -1 means no override; 0 is taken as a real duration.
    if (_overrideFadeInDurartion != -1.0f) _fadeInDuration = _overrideFadeInDurartion;
    if (_disableMaskOnAnimFinished) {
        Rv::GameObject& frame = _maskTransform->GetGameObject();
        // If the frame has both kinds of mask, only the RectMask2D is switched.
        if (auto* rectMask = frame.GetComponent<Rv::RectMask2D>())
            _mask = Rv::Ref<Rv::Component>(rectMask);
        else if (auto* mask = frame.GetComponent<Rv::Mask>())
            _mask = Rv::Ref<Rv::Component>(mask);
    }
}

void TransformationUIElementAnimator::TakeRestingLayout() {
    _restingOffsetMax = _maskTransform->OffsetMax();
    _restingOffsetMin = _maskTransform->OffsetMin();
    _restingRect = _maskTransform->GetRect();
    _restingWorldPosition = _maskTransform->GetTransform().Position();
    _hasRestingLayout = true;
}

void TransformationUIElementAnimator::SetRestingHeight(float height) {
    if (!_maskTransform) _maskTransform = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(GetGameObject()));
    // Before the first Initialize the frame itself is resized, and Initialize then reads that
    // height as the resting one.
    if (!_hasRestingLayout) {
        _maskTransform->SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical, height);
        return;
    }
    // The offsets hold the size; the world position is the pivot's, which does not move.
    const float pivot = _maskTransform->Pivot().y;
    // The pivot's height between the offsets stays fixed. Offsets -100 and 100 with pivot 0.5 give
    // 0, so a height of 300 yields -150 and 150; with pivot 1 they become -200 and 100.
    const float at = _restingOffsetMin.y + (_restingOffsetMax.y - _restingOffsetMin.y) * pivot;
    _restingOffsetMin.y = at - height * pivot;
    _restingOffsetMax.y = at + height * (1.0f - pivot);
    _restingRect.y += (_restingRect.height - height) * pivot;
    _restingRect.height = height;
}

void TransformationUIElementAnimator::SetCallerRectTransform(Rv::RectTransform* caller) {
    if (!caller) return;
    const CameraResolver& resolve = Resolver();
    Rv::Camera* camera = resolve ? resolve(*this) : nullptr;
    // Returning here leaves a caller set earlier in place.
    if (!camera) return;
    _camera = Rv::Ref<Rv::Camera>(camera);
    _caller = Rv::Ref<Rv::RectTransform>(caller);
    // Place and size are copied now, so the fade does not follow a caller that moves or resizes
    // later.
    _callerWorldPosition = caller->GetTransform().Position();
    _callerSize = caller->GetRect().Size();
}

// The frame is put over the caller before the base starts the fade, whose first update runs at once.
void TransformationUIElementAnimator::FadeIn(Action completeCallback) {
    // The code below needs the frame and its resting layout, which Initialize provides.
    if (!IsAnimatorInitialized()) Initialize();
    if (!_caller) {
        _callerWorldPosition = _overrideCallerPosition ? _overrideCallerPosition->GetTransform().Position()
                                                       : _restingWorldPosition;
        _callerSize = {0.0f, 0.0f};
    }
    Rv::RectTransform& frame = *_maskTransform;
    frame.SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Horizontal, _callerSize.x);
    frame.SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical, _callerSize.y);
    frame.GetTransform().SetPosition(_callerWorldPosition);
    // Read after size and position are set, so the offsets describe the frame as it lies over the
    // caller. The fade-in starts from them and the fade-out returns to them.
    _fadeInOffsetMin = frame.OffsetMin();
    _fadeInOffsetMax = frame.OffsetMax();
    UIElementAnimator::FadeIn(std::move(completeCallback));
}

void TransformationUIElementAnimator::OnFadeInUpdate(float t) {
    UIElementAnimator::OnFadeInUpdate(t);
    Interpolate(_fadeInSizeModifier.Evaluate(t), _fadeInPositionModifier.Evaluate(t), false);
}

void TransformationUIElementAnimator::FadeInComplete(Action completeCallback) {
    if (_maskTransform) {
        // The exact resting layout is written even if the curves do not end at 1.
        Apply(_restingOffsetMin, _restingOffsetMax, _restingWorldPosition);
        if (_disableMaskOnAnimFinished) SetMaskEnabled(false);
    }
    UIElementAnimator::FadeInComplete(std::move(completeCallback));
}

void TransformationUIElementAnimator::FadeOut(Action completeCallback) {
    UIElementAnimator::FadeOut(std::move(completeCallback));
    // Clipping was turned off when the popup came to rest and is needed again while the frame
    // shrinks.
    if (_disableMaskOnAnimFinished) SetMaskEnabled(true);
}

void TransformationUIElementAnimator::OnFadeOutUpdate(float t) {
    UIElementAnimator::OnFadeOutUpdate(t);
    Interpolate(_fadeOutSizeModifier.Evaluate(t), _fadeOutPositionModifier.Evaluate(t), true);
}

void TransformationUIElementAnimator::FadeOutComplete(Action completeCallback) {
    // The frame stays in the caller's layout after closing, which is why a repeated Initialize
    // must not measure it as the resting one.
    if (_maskTransform) Apply(_fadeInOffsetMin, _fadeInOffsetMax, _callerWorldPosition);
    _caller.Reset();
    UIElementAnimator::FadeOutComplete(std::move(completeCallback));
}

void TransformationUIElementAnimator::OnOrientationChange() {
    UIElementAnimator::OnOrientationChange();
    if (!_maskTransform) return;
    // The offsets are relative to the anchors, so the same values can give another rectangle and
    // world position once the parent has changed.
    _maskTransform->SetOffsetMin(_restingOffsetMin);
    _maskTransform->SetOffsetMax(_restingOffsetMax);
    // The resting place moves with the layout: take it anew with the rectangle.
    _restingRect = _maskTransform->GetRect();
    _restingWorldPosition = _maskTransform->GetTransform().Position();
}

// Size and position have separate progress, so the frame can reach its place before its full size.
// With the caller at x 400 and rest at 0, a position progress of 0.25 gives 300 inward and 100
// outward.
void TransformationUIElementAnimator::Interpolate(float sizeT, float positionT, bool outward) {
    if (!_maskTransform) return;
    if (!outward) {
        Apply(LerpUnclamped(_fadeInOffsetMin, _restingOffsetMin, sizeT),
              LerpUnclamped(_fadeInOffsetMax, _restingOffsetMax, sizeT),
              LerpUnclamped(_callerWorldPosition, _restingWorldPosition, positionT));
    } else {
        Apply(LerpUnclamped(_restingOffsetMin, _fadeInOffsetMin, sizeT),
              LerpUnclamped(_restingOffsetMax, _fadeInOffsetMax, sizeT),
              LerpUnclamped(_restingWorldPosition, _callerWorldPosition, positionT));
    }
}

// Offsets first: they move the frame, and the position then puts it where the fade wants it.
void TransformationUIElementAnimator::Apply(glm::vec2 offsetMin, glm::vec2 offsetMax, glm::vec3 position) {
    _maskTransform->SetOffsetMin(offsetMin);
    _maskTransform->SetOffsetMax(offsetMax);
    _maskTransform->GetTransform().SetPosition(position);
}

void TransformationUIElementAnimator::SetMaskEnabled(bool enabled) {
    // The mask is found only when _disableMaskOnAnimFinished was set at Initialize; otherwise this
    // does nothing.
    if (_mask) _mask->SetEnabled(enabled);
}
