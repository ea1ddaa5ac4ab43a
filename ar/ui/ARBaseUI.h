#pragma once
// The UI controller of every AR experience scene. It leads from the scene's opening to its
// gameplay: camera permission, safety warning, the AR tutorial on first use, the placement screen
// while the scene manager searches a surface, then the experience's gameplay view, with the bar
// of experience buttons over both. It also opens the experience menu, the tutorial and tips and
// the recording screens. The face-filter scene uses it without placement.
//
// Screens that other layers own (tutorial popup, screen-orientation control) plug in through the
// hooks below; with a hook left empty the step counts as done at once.
#include <array>
#include <functional>

#include "ar/ui/ShareViewParams.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "ui/controllers/UIControllerBase.h"

namespace Rv {
class Camera;
class RectTransform;
}  // namespace Rv
namespace Tenvar {
class ARLevelController;
class LevelController;
}  // namespace Tenvar
class ARPlacementView;
class ExperienceMainView;
class ExperienceMenuPopupView;
class ExperienceRecorderView;
class ExperienceRecordingView;
class ExperienceShareView;
class VideoRecorder;
class GameplayView;
class UIPopupView;
class WarningView;

class ARBaseUI : public UIControllerBase<ARBaseUI> {
public:
    using Action = std::function<void()>;

    static constexpr int kARTutorialID = 270;
    static constexpr const char* kCameraPermission = "android.permission.CAMERA";
    static constexpr float kIosStartDelay = 0.1f;
    static constexpr float kPermissionCheckDelay = 0.5f;
    static constexpr float kStartARDelay = 0.5f;

    // Scene data.
    Rv::Ref<WarningView> _warningView;
    Rv::Ref<GameplayView> _gameplayView;  ///< of the experience's own type; may be empty
    Rv::Ref<ARPlacementView> _arPlacementView;
    Rv::Ref<ExperienceMainView> _experienceMainView;
    Rv::Ref<ExperienceRecorderView> _experienceRecorderView;
    Rv::Ref<ExperienceRecordingView> _experienceRecordingView;
    Rv::Ref<ExperienceShareView> _experienceShareView;
    Rv::Ref<VideoRecorder> _videoRecorder;
    Rv::Ref<ExperienceMenuPopupView> _menuPopup;
    Rv::Ref<UIPopupView> _tutorialPopup;
    Rv::Ref<Rv::GameObject> _watermarkAnchor;  ///< hidden at creation; shown by the recorder
    Rv::Ref<Rv::Camera> _watermarkCamera;
    bool _faceFilterSetup = false;

    // Hooks the screens of other layers set.
    /// Shows the tutorial popup for a content id (in tips mode: the experience's tips).
    std::function<void(int tutorialID, Action completeCallback, Action closedCallback, bool tipsMode)>
        showTutorialPopup;
    /// Lets the screen follow the device between portrait and landscape-left.
    std::function<void()> enableScreenOrientation;

    [[nodiscard]] ExperienceMainView* GetExperienceMainView() const noexcept { return _experienceMainView.Get(); }
    [[nodiscard]] Rv::GameObject* WatermarkAnchor() const noexcept { return _watermarkAnchor.Get(); }
    [[nodiscard]] Rv::Camera* WatermarkCamera() const noexcept { return _watermarkCamera.Get(); }
    [[nodiscard]] VideoRecorder* GetVideoRecorder() const noexcept { return _videoRecorder.Get(); }
    /// Whether the screen recorder is recording or sharing (false without one).
    [[nodiscard]] bool IsRecordingOrSharing() const noexcept;

    void OnWarningPopupAccepted();
    void StartAR();
    /// Runs the permission check again (from its start).
    void StartPermissionCheck();

    virtual void ShowGameplayView(bool withExperienceMainView, Action fadeInCompleteCallback);
    virtual void ShowWarningView();
    virtual void ShowARView();

    void ShowMenuPopup(Rv::RectTransform* callerRectTransform);
    void OnMenuPopupClosed();

    void ShowRecorderView();
    void ShowRecordingView();
    void ShowShareView(const ShareViewParams& shareParams);

    void HideExperienceMainView(Action completeCallback, bool skipAnimation);
    /// Shows the bar with all three optional buttons requested.
    void ShowExperienceMainView();

    /// Pauses the level and shows the tutorial popup for `tutorialID`.
    void ShowTutorialPopup(int tutorialID, Action completeCallback, Action closedCallback, bool tipsMode);
    /// The AR tutorial's launch after the warning: true when it was shown (AR then starts once it
    /// closes), false when the caller starts AR.
    bool ShowTutorial();
    /// The experience's tips, once per install; callers ignore the result.
    bool ShowTips();

    void SetGroundLevel();
    void PlaceScece();
    void CloseScene();

    [[nodiscard]] bool IsGameplay() const noexcept { return _isGameplay; }
    [[nodiscard]] Tenvar::ARLevelController* ArLevel() const noexcept;

protected:
    void Awake() override;
    void Start() override;

private:
    Rv::Routine PermissionRoutine();
    void ShowPermissionDialog();
    void OnARPlaced();
    void SwitchToView(UIView& view, Action shownCallback);
    [[nodiscard]] static Tenvar::LevelController* Level();

    Rv::Ref<Tenvar::ARLevelController> _arLevelController;
    bool _isGameplay = false;
    Rv::RoutineHandle _permissionRoutine;
    std::array<Rv::ScopedConnection, 5> _levelHandlers;
};
