#pragma once
// The lander game's heads-up view: launch button, thrust controls, fuel bar and the flight
// read-out; it shows the outcome dialogs when the level asks for them.
#include "engine/core/Event.h"
#include "experiences/lander/LanderReadout.h"
#include "ui/views/GameplayView.h"

namespace Rv {
class Camera;
class Image;
}  // namespace Rv

namespace Tenvar {
class LanderLevelController;
}

class LanderGameplayView final : public GameplayView, public Tenvar::LanderReadout {
public:
    using GameplayView::Show;

    static constexpr const char* ViewName = "LanderGameplayView";

    // Scene data.
    Rv::Ref<Rv::Image> _fuelIndicator;  ///< filled 0..1
    Rv::Ref<UIElement> _launchButton;
    Rv::Ref<UIElement> _gameControls;
    Rv::Ref<Rv::Camera> _camera;  ///< the main camera when not set
    /// What the keyboard's controls pass while held (Space: the engine, arrows: the lean), as
    /// the on-screen buttons do.
    float _keyTrust = 0.0f;
    float _keyAngularTrust = 0.0f;

    void Initialize() override;
    void Show(Action completeCallback, bool skipAnimation) override;

    /// The launch button.
    void StartGame();
    void SetTrust(float trust);
    void SetAngularTrust(float trust);

    [[nodiscard]] Tenvar::LanderLevelController* Level() const noexcept { return _landerLevelController.Get(); }

protected:
    void Update() override;

private:
    void PrepareView();
    void HideGameControls();
    void ShowSuccessDialog();
    void ShowFailureDialog();
    void UpdateKeyboard();

    Rv::Ref<Tenvar::LanderLevelController> _landerLevelController;
    float _keyTrustHeld = 0.0f;    ///< what the keys last passed on
    float _keyAngularHeld = 0.0f;
    Rv::ScopedConnection _prepareConnection;
    Rv::ScopedConnection _successConnection;
    Rv::ScopedConnection _failedConnection;
    Rv::ScopedConnection _successDelayedConnection;
    Rv::ScopedConnection _failedDelayedConnection;
};
