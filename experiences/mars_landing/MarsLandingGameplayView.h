#pragma once
// The landing's heads-up view: the choice between the two landings, the tip and the interaction
// panel of each waiting phase, the launch button of the late phases, and the result dialogs.
// It follows the landing level only through its events.
#include <string>

#include "engine/core/Event.h"
#include "ui/views/GameplayView.h"

class SpotsListPanel;
class UIButton;
class UIText;

namespace Tenvar {

class ARMarsLandingLevelController;
class InteractionListener;
class InteractionPanel;
class SwipeInteractionPanel;
class HorizonSetupInteractionPanel;
class FocusOnTransformInteractionPanel;
class TapInteractionPanel;
class TapAndHoldInteractionPanel;
class EngineSetupInteractionPanel;
class PowerUpInteractionPanel;

class MarsLandingGameplayView final : public GameplayView {
public:
    using GameplayView::Show;

    /// Phases above this id show only the launch button.
    static constexpr int kLastPanelPhase = 5;

    // Scene data.
    Rv::Ref<UIButton> _launchButton;
    Rv::Ref<UIText> _interactionTaskInfo;
    Rv::Ref<SpotsListPanel> _modelsListPanel;
    Rv::Ref<SwipeInteractionPanel> _swipeInteractionPanel;
    Rv::Ref<HorizonSetupInteractionPanel> _horizonSetupInteractionPanel;
    Rv::Ref<FocusOnTransformInteractionPanel> _focusOnTransformInteractionPanel;
    Rv::Ref<TapInteractionPanel> _tapInteractionPanel;
    Rv::Ref<TapAndHoldInteractionPanel> _tapAndHoldInteractionPanel;
    Rv::Ref<EngineSetupInteractionPanel> _engineSetupInteractionPanel;
    Rv::Ref<PowerUpInteractionPanel> _powerUpInteractionPanel;

    void Initialize() override;
    void Show(Action completeCallback, bool skipAnimation) override;
    void Input_OnEscapePressed() override;
    void ShowModelsListPanel();

    [[nodiscard]] static std::string TipKey(std::string_view rover, int phase);
    [[nodiscard]] static std::string SuccessKey(std::string_view rover);
    [[nodiscard]] static std::string FailedKey(std::string_view rover, int phase);
    [[nodiscard]] ARMarsLandingLevelController* Level() const noexcept { return _marsLandingLevelController.Get(); }

private:
    void OnPhaseCompleted(InteractionListener* listener);
    void HideAll();
    void HidePanels();
    void OnLaunchDown();
    void OnLaunchUp();
    void ShowResult(bool failed);
    [[nodiscard]] InteractionPanel* PanelFor(InteractionListener& listener) const;

    Rv::Ref<ARMarsLandingLevelController> _marsLandingLevelController;
    bool _tagVisible = true;  ///< not read
    Rv::Ref<InteractionListener> _launchListener;
    Rv::ScopedConnection _connections[10];
};

}  // namespace Tenvar
