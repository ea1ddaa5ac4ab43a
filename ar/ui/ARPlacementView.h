#pragma once
// The placement screen: hints to find a surface, then a cycle of placing hints once the ground
// is known, the optional row of scale presets and a short notice that the screen may rotate.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "ui/views/UIView.h"

namespace Tenvar {
class ARLevelController;
class ARPlacementScaler;
}  // namespace Tenvar
class UIText;

class ARPlacementView : public UIView {
public:
    using UIView::Hide;
    using UIView::Show;

    static constexpr float kHintGapSeconds = 0.5f;
    static constexpr float kHintSeconds = 3.0f;
    static constexpr float kOrientationNoticeSeconds = 5.0f;

    // Scene data.
    Rv::Ref<UIText> _step1Text;
    Rv::Ref<UIText> _step2Text;
    Rv::Ref<UIText> _step3Text;
    Rv::Ref<UIAnimatedElement> _step1;
    Rv::Ref<UIAnimatedElement> _step2;
    Rv::Ref<UIAnimatedElement> _step3;
    bool _disableStep2 = false;
    bool _showScaler = false;
    Rv::Ref<Tenvar::ARPlacementScaler> _scaler;  ///< its object may carry an animated element
    Rv::Ref<UIAnimatedElement> _orientationAvailableInfo;
    bool _showOrientationAvailable = false;

    void Initialize() override;
    void Show(Action completeCallback, bool skipAnimation) override;
    void Hide(Action completeCallback, bool skipAnimation) override;
    /// Leaves the scene for the main menu, unless a popup is over the screen.
    void Input_OnEscapePressed() override;

    /// For the preset buttons: sets the scene manager's scale.
    void SetScale(float scale);
    void CloseArScene();
    void GroundLevelSet();
    void ARSceneNeedGroundLevelSet();
    void HideOrientationAvailableInfo();

    [[nodiscard]] bool ShouldAnimate() const noexcept { return _shouldAnimate; }

private:
    Rv::Routine StepCycle();
    Rv::Routine HideOrientationNoticeLater();
    void ShowScaler();
    void HideScaler();

    Rv::Ref<Tenvar::ARLevelController> _arLevelController;
    bool _shouldAnimate = false;
    Rv::RoutineHandle _cycleRoutine;
    Rv::RoutineHandle _orientationRoutine;
    Rv::ScopedConnection _groundSetConnection;
    Rv::ScopedConnection _needGroundConnection;
};
