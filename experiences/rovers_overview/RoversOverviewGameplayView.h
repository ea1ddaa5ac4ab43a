#pragma once
// The AR rovers overview's heads-up view: the joystick that drives the active vehicle, the height
// slider while the helicopter flies, Perseverance's animation buttons while it drives, the list of
// vehicles to choose from and the info line; two help hands show the joystick and the slider until
// each has been used.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "experiences/mars_landing/LandingTypes.h"
#include "ui/views/GameplayView.h"

namespace Rv {
class Slider;
}
class HelpHandUIElement;
class SpotsListPanel;
class UIButton;
class UINavigationBar;
class UIText;

namespace Tenvar {

class ARMarsRoversOverviewLevelController;
class JoystickUIElement;

class RoversOverviewGameplayView final : public GameplayView {
public:
    using GameplayView::Show;

    static constexpr glm::vec2 kJoystickHandOffset{0.0f, 150.0f};
    static constexpr glm::vec2 kSliderHandOffset{0.0f, 250.0f};

    // Scene data.
    Rv::Ref<JoystickUIElement> _joystick;
    Rv::Ref<UINavigationBar> _perseveranceAnimationsBar;
    Rv::Ref<SpotsListPanel> _modelsListPanel;
    Rv::Ref<UIText> _infoMessage;
    Rv::Ref<HelpHandUIElement> _helpHand;
    Rv::Ref<HelpHandUIElement> _helpHandSlider;
    Rv::Ref<Rv::Slider> _heightControll;
    bool _tagsVisible = true;

    void Initialize() override;
    void Input_OnEscapePressed() override;

    void OnJoystickPositionChange(glm::vec2 position);
    void OnSliderValueChange(float value);
    void OnModelSelectClick();
    /// 0 Perseverance, 1 Opportunity, 2 Sojourner, 3 Ingenuity; other values do nothing.
    void OnRoverSelected(int id);

    [[nodiscard]] bool JoystickHelpComplete() const noexcept { return _joystickHelphandComplete; }
    [[nodiscard]] bool SliderHelpComplete() const noexcept { return _sliderHelphandComplete; }

private:
    void OnActiveRoverChange(RoverType type);
    void OnInfoMessageChange(const std::string& info);
    void ShowJoystickHelp();
    void SetHeightSliderVisible(bool visible);

    bool _joystickHelphandComplete = false;
    bool _sliderHelphandComplete = false;
    Rv::Ref<ARMarsRoversOverviewLevelController> _levelController;
    bool _openListEventSent = false;
    Rv::ScopedConnection _roverConnection;
    Rv::ScopedConnection _modeConnection;
    Rv::ScopedConnection _infoConnection;
};

}  // namespace Tenvar
