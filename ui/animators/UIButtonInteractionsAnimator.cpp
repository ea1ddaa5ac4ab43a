/*
 * Scales a button down on press and back up on release. Awake finds the button and subscribes to
 * its events, and each event goes through Animate, which starts a ScaleRoutine. All animations
 * share one routine handle, so a new press or release stops the running one first. The routine
 * writes through SetScale, which looks up the target transform on each call.
 */
#include "ui/animators/UIButtonInteractionsAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"

namespace {

// The first step counts one frame already gone, so the press shows in the frame it happens.
Rv::Routine ScaleRoutine(Rv::Ref<UIButtonInteractionsAnimator> self, float from, float to, float duration,
                         void (*apply)(UIButtonInteractionsAnimator&, float)) {
    // Adding one frame to both ends moves the first step without delaying the finish. With
    // duration 0.1 and dt 0.02, start lies 0.02 back and total is 0.12, so the first factor is
    // about 0.17 and the end still falls 0.1 s from now.
    const double dt = Rv::Time::UnscaledDeltaTime();
    const double start = Rv::Time::UnscaledTime() - dt;
    const double total = static_cast<double>(duration) + dt;
    for (;;) {
        const double now = Rv::Time::UnscaledTime();
        // Leaving before the division keeps a total of 0 from being divided by.
        if (now >= start + total || total <= 0.0) break;
        // Tested again after each wait, since the component may be gone by the time the routine
        // resumes.
        if (!self) co_return;
        apply(*self, Rv::LerpUnclamped(from, to, static_cast<float>((now - start) / total)));
        co_await Rv::WaitForEndOfFrame{};
    }
    // The last factor inside the loop is below 1, so the exact end value is set here.
    if (self) apply(*self, to);
}

}  // namespace

void UIButtonInteractionsAnimator::Awake() {
    // The first component that implements the interface wins; without one nothing is subscribed.
    for (const auto& c : GetGameObject().Components())
        if (dynamic_cast<IButtonInteractions*>(c.get())) {
            _button = Rv::Ref<Rv::Component>(c.get());
            break;
        }
    IButtonInteractions* button = Button();
    if (!button) return;
    const Rv::Ref<UIButtonInteractionsAnimator> self(this);
    _downConnection = button->ButtonDownEvent().Subscribe([self] {
        if (self) self->Button_OnButtonDown();
    });
    _upConnection = button->ButtonUpEvent().Subscribe([self] {
        if (self) self->Button_OnButtonUp();
    });
    _enabledConnection = button->EnabledStateChangeEvent().Subscribe([](bool) {});
}

// Stopping a scale midway would leave the object shrunk, so full size is restored here.
void UIButtonInteractionsAnimator::OnDisable() {
    StopRoutine(_animRoutine);
    _animRoutine.Reset();
    SetScale(1.0f);
}

void UIButtonInteractionsAnimator::OverrideAnimTransform(Rv::RectTransform* rect) {
    _overrideAnimsTransform = Rv::Ref<Rv::RectTransform>(rect);
}

void UIButtonInteractionsAnimator::SetButtonSprite(const Rv::Sprite* sprite) {
    if (!sprite) return;
    if (IButtonInteractions* button = Button()) button->SetButtonSprite(*sprite);
}

void UIButtonInteractionsAnimator::Button_OnButtonDown() {
    Animate(1.0f, _minScale, _durationDown);
}

// The release replaces a press still shrinking, so a quick tap always ends at full size.
void UIButtonInteractionsAnimator::Button_OnButtonUp() {
    Animate(_minScale, 1.0f, _durationUp);
}

void UIButtonInteractionsAnimator::Animate(float from, float to, float duration) {
    StopRoutine(_animRoutine);
    _animRoutine.Reset();
    // No routine is started on an inactive component; the end scale is set at once instead.
    if (!IsActiveAndEnabled()) {
        SetScale(to);
        return;
    }
    _animRoutine =
        StartRoutine(ScaleRoutine(Rv::Ref<UIButtonInteractionsAnimator>(this), from, to, duration,
                                  [](UIButtonInteractionsAnimator& a, float s) { a.SetScale(s); }));
}

void UIButtonInteractionsAnimator::SetScale(float scale) {
    if (Rv::Transform* t = ScaledTransform()) t->SetLocalScale(glm::vec3(scale));
}

IButtonInteractions* UIButtonInteractionsAnimator::Button() const noexcept {
    return dynamic_cast<IButtonInteractions*>(_button.Get());
}

// The override wins over the button's rectangle; null, with neither present, makes SetScale do
// nothing.
Rv::Transform* UIButtonInteractionsAnimator::ScaledTransform() const noexcept {
    if (_overrideAnimsTransform) return &_overrideAnimsTransform->GetTransform();
    if (IButtonInteractions* button = Button()) return &button->ButtonRect().GetTransform();
    return nullptr;
}
