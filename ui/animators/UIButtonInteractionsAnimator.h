#pragma once
// Press feedback for a button on the same object: shrinks it while held and grows it back on
// release, in unscaled time. The scaled object is the override transform, else the button's own
// rectangle.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "ui/animators/IButtonInteractions.h"

namespace Rv {
struct Sprite;
}  // namespace Rv

class UIButtonInteractionsAnimator : public Rv::Component {
public:
    float _durationDown = 0.1f;  ///< seconds
    float _durationUp = 0.1f;    ///< seconds
    float _minScale = 0.9f;

    void OverrideAnimTransform(Rv::RectTransform* rect);
    /// Sets the button's sprite when one is given.
    void SetButtonSprite(const Rv::Sprite* sprite);

    [[nodiscard]] bool IsAnimating() const noexcept { return _animRoutine.IsRunning(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Button_OnButtonDown();
    void Button_OnButtonUp();
    void Animate(float from, float to, float duration);
    void SetScale(float scale);
    [[nodiscard]] IButtonInteractions* Button() const noexcept;
    [[nodiscard]] Rv::Transform* ScaledTransform() const noexcept;

    Rv::Ref<Rv::Component> _button;  // implements IButtonInteractions
    Rv::Ref<Rv::RectTransform> _overrideAnimsTransform;
    Rv::RoutineHandle _animRoutine;
    Rv::ScopedConnection _downConnection;
    Rv::ScopedConnection _upConnection;
    Rv::ScopedConnection _enabledConnection;
};
