#pragma once
// Maps a value 0..1 driven from outside (a widget's phase, a scroll amount) through a curve onto
// one property of its object. Members find their rectangle, group or layout element on the same
// object when none is set, and do nothing without one.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace Rv {
class LayoutElement;
class RectTransform;
}  // namespace Rv

class UIAnimation : public Rv::Component {
public:
    Rv::AnimationCurve _curve = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);  ///< scene data

    virtual void UpdateAnimation(float value) = 0;

protected:
    [[nodiscard]] float Curve(float value) const noexcept { return _curve.Evaluate(value); }

    /// The referenced component, or the one on this object when scene data left it empty.
    template <class T>
    T* FindOnObject(Rv::Ref<T>& ref) const {
        if (!ref) ref = Rv::Ref<T>(GetGameObject().GetComponent<T>());
        return ref.Get();
    }

    /// Sets the layout minimum height and the rectangle's height, on whichever is present.
    static void ApplyHeight(Rv::RectTransform* rect, Rv::LayoutElement* layout, float height);
};
