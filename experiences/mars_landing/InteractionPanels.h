#pragma once
// The seven interaction panels of the landing's heads-up view. Each follows its phase's listener
// through the listener's per-frame update (the time left on the fail bar, the progress on its own
// bars) and feeds the button-driven interactions back into it. Panels hold weak handles: a
// listener destroyed after its phase simply stops updating them.
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "experiences/mars_landing/InteractionListener.h"
#include "ui/views/UIAnimatedElement.h"

namespace Rv {
class Slider;
}
class HelpHandUIElement;
class UIButton;
class UIImage;
class UIProgressBar;
class UIElement;

namespace Tenvar {

class EngineSetupInteractionListener;
class HorizonSetupInteractionListener;

class InteractionPanel : public UIAnimatedElement {
public:
    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;

    Rv::Ref<UIProgressBar> _failCountdown;

    /// Does nothing: a panel needs its listener.
    void Show(Action completeCallback, bool skipAnimation) override;
    virtual void Show(InteractionListener* listener, Action completeCallback, bool skipAnimation);

    [[nodiscard]] InteractionListener* Listener() const noexcept { return _interactionController.Get(); }

protected:
    /// Subscribes `handler` to the listener's update, for as long as this panel lives.
    void OnUpdate(std::function<void(const InteractionUpdate&)> handler);
    static void SetBar(const Rv::Ref<UIProgressBar>& bar, float v);

    Rv::Ref<InteractionListener> _interactionController;
};

class SwipeInteractionPanel final : public InteractionPanel {
public:
    Rv::Ref<UIProgressBar> _progressRight, _progressLeft, _progressUp, _progressDown;
    Rv::Ref<HelpHandUIElement> _helpHand;
    Rv::Ref<UIProgressBar> _progressBar;  ///< the bar in use

    using InteractionPanel::Show;
    void Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) override;
};

class HorizonSetupInteractionPanel final : public InteractionPanel {
public:
    static constexpr float kPivotRange = 350.0f;

    Rv::Ref<Rv::GameObject> _pivot;  ///< the moving horizon marker
    Rv::Ref<UIProgressBar> _progress;
    Rv::Ref<UIButton> _leftButton, _rightButton;

    using InteractionPanel::Show;
    void Initialize() override;
    void Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) override;
    void OnLeftButtonDown();
    void OnLeftButtonUp();
    void OnRightButtonDown();
    void OnRightButtonUp();

private:
    Rv::Ref<HorizonSetupInteractionListener> _horizonSetupInteractionController;
    Rv::ScopedConnection _connections[4];
};

class FocusOnTransformInteractionPanel final : public InteractionPanel {
public:
    Rv::Ref<Rv::GameObject> _pivot;  ///< the aim mark, not moved
    Rv::Ref<UIProgressBar> _progress;
    Rv::Ref<Rv::GameObject> _targetTransform;
    Rv::Ref<Rv::Camera> _arCamera;

    using InteractionPanel::Show;
    void Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) override;
};

class TapInteractionPanel final : public InteractionPanel {
public:
    Rv::Ref<UIProgressBar> _progress;

    using InteractionPanel::Show;
    void Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) override;
};

class TapAndHoldInteractionPanel final : public InteractionPanel {
public:
    Rv::Ref<UIProgressBar> _progress;
    Rv::Ref<HelpHandUIElement> _helpHand;
    Rv::Ref<UIButton> _holdButton;

    using InteractionPanel::Show;
    void Initialize() override;
    void Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) override;
    void OnLaunchButtonDown();
    void OnLaunchButtonUp();

private:
    Rv::ScopedConnection _downConnection, _upConnection;
};

class EngineSetupInteractionPanel final : public InteractionPanel {
public:
    Rv::Ref<UIProgressBar> _progress;
    Rv::Ref<UIProgressBar> _thrust;
    Rv::Ref<Rv::GameObject> _rangeImage;  ///< the band of correct thrust, over the thrust bar
    Rv::Ref<UIButton> _thrustButton;

    using InteractionPanel::Show;
    void Initialize() override;
    void Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) override;
    void OnThrustButtonDown();
    void OnThrustButtonUp();
    [[nodiscard]] glm::vec2 CorrectRange() const noexcept { return _correctRange; }
    [[nodiscard]] int RangeRedraws() const noexcept { return _rangeRedraws; }

private:
    void SetRange(glm::vec2 range);

    Rv::Ref<EngineSetupInteractionListener> _engineSetupinteractionController;
    glm::vec2 _correctRange{0.0f};
    int _rangeRedraws = 0;
    Rv::ScopedConnection _downConnection, _upConnection;
};

class PowerUpInteractionPanel final : public InteractionPanel {
public:
    Rv::Ref<UIProgressBar> _progress;
    Rv::Ref<Rv::Slider> _slider;
    Rv::Ref<HelpHandUIElement> _helpHand;

    using InteractionPanel::Show;
    void Initialize() override;
    void Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) override;
    void OnSliderValueChange(float val);

private:
    Rv::ScopedConnection _sliderConnection;
};

}  // namespace Tenvar
