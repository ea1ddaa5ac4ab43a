#pragma once
// The on-screen vehicle controls: the round joystick whose position is taken relative to the
// camera by the vehicle it drives (the arrow keys push it too), and the two control panels built
// round it: the rover's (health bar) and the helicopter's (height slider; hidden while the
// battery recharges).
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "ui/views/UIAnimatedElement.h"

namespace Rv {
class Slider;
}
class HelpHandUIElement;
class UIProgressBar;

namespace Tenvar {

class HelicopterController;

/// The joystick's knob: no behaviour of its own.
class SteeringHandle final : public UIAnimatedElement {};

class JoystickUIElement final : public UIElement,
                                public Rv::IPointerDownHandler,
                                public Rv::IPointerUpHandler,
                                public Rv::IBeginDragHandler,
                                public Rv::IDragHandler,
                                public Rv::IEndDragHandler {
public:
    // Scene data.
    Rv::Ref<SteeringHandle> _handle;
    /// The stick's position, -1..1 on each axis; scene data connects the vehicle and its panel.
    Rv::Event<glm::vec2> _onNormalizedPositionChange;
    /// Whether the arrow keys push the stick (the desktop's keyboard driving).
    bool _keyboardInput = true;

    using UIElement::Show;
    void Show() override;
    [[nodiscard]] bool IsInteractable() const noexcept { return _isInteractable; }
    void SetInteractable(bool val);
    [[nodiscard]] glm::vec2 CurrentNormalizedPosition() const noexcept { return _currentNormalizedPosition; }
    [[nodiscard]] bool HasPointer() const noexcept { return _hasPointer; }

    void OnPointerDown(Rv::PointerEventData& eventData) override;
    void OnPointerUp(Rv::PointerEventData& eventData) override;
    void OnBeginDrag(Rv::PointerEventData& eventData) override;
    void OnDrag(Rv::PointerEventData& eventData) override;
    void OnEndDrag(Rv::PointerEventData& eventData) override;

    /// The stick position for a pointer at `local` (the element's space) on a W x H element.
    [[nodiscard]] static glm::vec2 NormalizedPositionFor(glm::vec2 local, float width, float height);

protected:
    void Update() override;

private:
    [[nodiscard]] bool IsValid(glm::vec2 screen);
    [[nodiscard]] glm::vec2 LocalPoint(glm::vec2 screen);
    void Capture(const Rv::PointerEventData& eventData);
    void Release() noexcept { _hasPointer = false; }
    void PlaceHandle();
    [[nodiscard]] glm::vec2 KeyboardStick() const;

    bool _hasPointer = false;  // the captured pointer
    int _pointerId = 0;
    glm::vec2 _pointerPosition{0.0f};
    glm::vec2 _currentNormalizedPosition{0.0f};
    bool _isInteractable = true;
};

class RoverControlPanel final : public UIAnimatedElement {
public:
    static constexpr float kFlashDuration = 0.5f;

    Rv::Ref<HelpHandUIElement> _helpHand;
    Rv::Ref<JoystickUIElement> _steeringUI;
    Rv::Ref<UIProgressBar> _healthBar;

    using UIAnimatedElement::Show;
    using UIAnimatedElement::Hide;
    void Show(Action callback, bool skipAnimation) override;
    void Hide(Action callback, bool skipAnimation) override;
    void UpdateHealth(float val);
    void OnJoystickPositionChange(glm::vec2 pos);

private:
    Rv::Color _defaultHealthBarColor{0.0f, 0.0f, 0.0f, 0.0f};
    Rv::RoutineHandle _flashRoutine;
};

class HelicopterControlPanel final : public UIAnimatedElement {
public:
    Rv::Ref<HelpHandUIElement> _helpHand;
    Rv::Ref<HelpHandUIElement> _helpHandHeight;
    Rv::Ref<JoystickUIElement> _steeringUI;
    Rv::Ref<Rv::Slider> _heightControl;
    /// The battery read-out (not one of the panel's own fields: the view shows the energy here).
    Rv::Ref<UIProgressBar> _energyBar;

    using UIAnimatedElement::Show;
    using UIAnimatedElement::Hide;
    void Show(Action callback, bool skipAnimation) override;
    void Hide(Action callback, bool skipAnimation) override;
    void OnEnergyValueChange(float val);
    void OnHeightSliderValueChange(float val);
    void OnJoystickPosChange(glm::vec2 pos);

private:
    Rv::Ref<HelicopterController> _helicopter;
    Rv::ScopedConnection _energyConnection;
};

}  // namespace Tenvar
