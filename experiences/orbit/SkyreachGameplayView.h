#pragma once
// The orbit game's heads-up view: the engine button (held to burn), the separation button, the
// fuel bar, and the outcome dialogs with Replay and Finish.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "ui/views/GameplayView.h"

namespace Rv {
class Image;
}
class UIButton;

namespace Tenvar {

class SkyreachLevelController;

class SkyreachGameplayView final : public GameplayView {
public:
    using GameplayView::Hide;
    using GameplayView::Show;

    // Scene data.
    Rv::Ref<UIButton> _accelBtn;
    Rv::Ref<UIButton> _seperationBtn;
    Rv::Ref<Rv::Image> _fuelIndicator;  ///< a filled image taking 0..1

    void Initialize() override;
    void Show(Action completeCallback, bool skipAnimation) override;
    void Hide(Action completeCallback, bool skipAnimation) override;

    void OnAccBtnDown();
    void OnAccBtnUp();
    void OnStageSeparationBtn();

    [[nodiscard]] bool IsFuelRoutineRunning() const noexcept { return _fuelIndicatorRoutine.IsRunning(); }
    [[nodiscard]] SkyreachLevelController* Level() const noexcept { return _skyreachLevelController.Get(); }

    /// How many texts a failure cause has to choose from (0: none, title lines only).
    [[nodiscard]] static int FailureTextCount(int cause) noexcept;
    /// The key of text `n` (1-based) of a cause, empty when the cause has none.
    [[nodiscard]] static std::string FailureTextKey(int cause, int n);
    [[nodiscard]] static std::string SuccessMessage();
    /// Draws one of the cause's texts with the seeded random.
    [[nodiscard]] static std::string FailureMessage(int cause);

protected:
    void Update() override;

private:
    static Rv::Routine FuelRoutine(Rv::Ref<SkyreachGameplayView> self);

    void FindLevel();
    void UpdateKeyboard();
    void RefreshFuel();
    void RefreshSeparationButton();
    void OnGameSuccess();
    void OnGameFailed(int cause);
    void OnGameRestart();
    void OnRocketSeparationDone();
    void ShowOutcomeDialog(const std::string& message);
    void StopFuelRoutine();

    Rv::Ref<SkyreachLevelController> _skyreachLevelController;
    Rv::RoutineHandle _fuelIndicatorRoutine;
    bool _spaceBurn = false;  ///< the burn the Space key holds
    Rv::ScopedConnection _accDownConnection;
    Rv::ScopedConnection _accUpConnection;
    Rv::ScopedConnection _separationClickConnection;
    Rv::ScopedConnection _successConnection;
    Rv::ScopedConnection _failedConnection;
    Rv::ScopedConnection _restartConnection;
    Rv::ScopedConnection _separationDoneConnection;
    Rv::ScopedConnection _placedConnection;
};

}  // namespace Tenvar
