/*
 * Walks an AR scene through its screens as a chain of callbacks: the camera permission check leads
 * to the warning, its acceptance to the tutorial or straight to AR, and the level's
 * placing-finished event to the gameplay view. A missing warning, tutorial hook or gameplay view
 * does not break the chain, because the next step then runs at once. The menu, tutorial and
 * recorder screens pause the level when they open, and ShowGameplayView or a closing callback
 * unpauses it, so a new path that pauses must end in one of these.
 */
#include "ar/ui/ARBaseUI.h"

#include "ar/ARLevelController.h"
#include "ar/recording/VideoRecorder.h"
#include "ar/ui/ARPlacementView.h"
#include "ar/ui/ExperienceMainView.h"
#include "ar/ui/ExperienceMenuPopupView.h"
#include "ar/ui/ExperienceRecorderView.h"
#include "ar/ui/ExperienceRecordingView.h"
#include "ar/ui/ExperienceShareView.h"
#include "ar/ui/WarningView.h"
#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "services/content/ContentManager.h"
#include "services/localization/Localized.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/controllers/CommonUI.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/views/GameplayView.h"
#include "ui/views/UIPopupView.h"

using Tenvar::Engine::AppManager;

namespace {

// Gives -1 when there is no content manager, so callers get an id in every case.
int CurrentExperienceID() {
    const auto* content = AppManager::Content();
    return content ? content->LastSelectedTimelineElementID() : -1;
}

// Without a config this is false, and progress is then neither looked up nor stored.
bool SaveUserProgress() {
    const auto* config = AppManager::Config();
    return config && config->SaveUserProgress();
}

}  // namespace

// Looked up at each call rather than cached, and may be null, so the callers test it before use.
Tenvar::LevelController* ARBaseUI::Level() { return Tenvar::LevelController::Instance(); }

Tenvar::ARLevelController* ARBaseUI::ArLevel() const noexcept { return _arLevelController.Get(); }

bool ARBaseUI::IsRecordingOrSharing() const noexcept {
    const VideoRecorder* recorder = _videoRecorder.Get();
    return recorder && recorder->IsRecordingOrSharing();
}

void ARBaseUI::Awake() {
    // The base class has to run first: the duplicate test on the next line depends on it, and a
    // rejected duplicate must not touch the watermark or subscribe to the level.
    UIControllerBase<ARBaseUI>::Awake();
    if (IsRejectedDuplicate()) return;
    // The watermark shows only in recordings, in every mode.
    if (Rv::GameObject* watermark = _watermarkAnchor.Get()) watermark->SetActive(false);
    // The cast leaves this empty when the level is missing or of another kind; later uses test it
    // and then skip the AR calls.
    _arLevelController = dynamic_cast<Tenvar::ARLevelController*>(Level());
    if (_faceFilterSetup) return;  // no placement: a level of any kind, or none, will do
    Rv::Screen::SetSleepTimeout(Rv::Screen::NeverSleep);
    Tenvar::ARLevelController* level = _arLevelController.Get();
    if (!level) {
        Rv::Debug::LogWarning("[ARBaseUI] the level is not an AR level; the AR screens stay off");
        // Start tests Enabled(), so disabling here also keeps the permission check and the screens
        // after it from starting.
        SetEnabled(false);
        return;
    }
    // The number of subscriptions matches the size of the array in the header. Of the five, the
    // placing-finished one moves the flow on; two do nothing and two write to the log.
    _levelHandlers = {
        level->ARScenePlacingBecomeValid.Subscribe([] {}, *this),
        level->ARScenePlacingBecomeInvalid.Subscribe([] {}, *this),
        level->ARScenePlacingFinished.Subscribe([this] { OnARPlaced(); }, *this),
        level->ARSceneGroundLevelSet.Subscribe([] { Rv::Debug::LogWarning("Ground level was set"); }, *this),
        level->ARSceneNeedGroundLevelSet.Subscribe([] { Rv::Debug::LogWarning("Ground level should set"); }, *this),
    };
}

void ARBaseUI::Start() {
    if (IsRejectedDuplicate() || !Enabled()) return;
    UIControllerBase<ARBaseUI>::Start();
    // Without placement there is no permission check, warning or tutorial here: the gameplay view
    // opens straight away.
    if (_faceFilterSetup) {
        ShowGameplayView(true, nullptr);
        return;
    }
    if (_tutorialPopup) _tutorialPopup->Hide(nullptr, false);
    if (_menuPopup) _menuPopup->Hide(nullptr, false);
    StartPermissionCheck();
}

void ARBaseUI::StartPermissionCheck() {
    // Stopping the earlier run first keeps two checks from running side by side and opening the
    // warning or the dialog twice.
    StopRoutine(_permissionRoutine);
    _permissionRoutine = StartRoutine(PermissionRoutine());
}

Rv::Routine ARBaseUI::PermissionRoutine() {
    // The two waits add up: on iOS with the permission message enabled, the check comes 0.1 + 0.5
    // = 0.6 seconds after the start; with the message disabled, the warning comes after 0.1
    // seconds.
    if (Rv::Application::Platform() == Rv::RuntimePlatform::IPhonePlayer)
        co_await Rv::WaitForSeconds{kIosStartDelay};
    const auto* config = AppManager::Config();
    if (config && config->EnableAndroidCameraPermissionMsg()) {
        co_await Rv::WaitForSeconds{kPermissionCheckDelay};
        if (!Rv::Application::HasUserAuthorization(kCameraPermission)) {
            ShowPermissionDialog();
            // The flow stops here without a warning view: both ways out of the dialog close the
            // level.
            co_return;
        }
    }
    ShowWarningView();
}

void ARBaseUI::ShowPermissionDialog() {
    Rv::Debug::Log("[ARBaseUI] camera permission missing");
    // Reloading before the system answers would only ask again: the reload waits for the answer.
    auto askSystem = [] {
        // The answer may arrive when this controller is gone, so the callback captures nothing and
        // looks the level up again. The level is closed whether the permission was granted or not;
        // the answer itself is just logged.
        Rv::Application::RequestUserPermission(kCameraPermission, [](bool granted) {
            Rv::Debug::Log(Rv::Str("[ARBaseUI] camera permission granted: ", granted));
            if (auto* level = Level()) level->CloseLevel(Tenvar::SceneID::None);
        });
    };
    auto leave = [] {
        if (auto* level = Level()) level->CloseLevel(Tenvar::SceneID::MainMenu);
    };
    CommonUI* common = CommonUI::Instance();
    // With no dialog to explain the request, the system prompt is the one way left to get an
    // answer.
    if (!common || !common->Dialog()) {
        Rv::Debug::LogWarning("[ARBaseUI] no common dialog: asking for the camera at once");
        askSystem();
        return;
    }
    std::string message = Tenvar::Localized(Tenvar::LocalizationLabelType::CAMERA_PERMISSION_DESC);
    common->ShowCommonDialog(DialogContext(std::move(message), askSystem, leave, "", "", true, 1.0f));
}

void ARBaseUI::ShowWarningView() {
    if (WarningView* warning = _warningView.Get()) {
        SwitchToView(*warning, nullptr);
        return;
    }
    // A scene without a warning goes on as if it had been accepted.
    OnWarningPopupAccepted();
}

void ARBaseUI::OnWarningPopupAccepted() {
    if (WarningView* warning = _warningView.Get()) warning->Hide(nullptr, false);
    const Rv::Ref<ARBaseUI> self(this);
    // The scene can go away during the half second, hence the test of self. AR starts from one
    // place: here when ShowTutorial returns false, otherwise from the tutorial's closed callback.
    Tenvar::Extensions::BehaviourExtensions::Delay(*this, kStartARDelay, [self] {
        if (self && !self->ShowTutorial()) self->StartAR();
    });
}

bool ARBaseUI::ShowTutorial() {
    const auto* content = AppManager::Content();
    const bool exists = content && content->GetTutorial(kARTutorialID) != nullptr;
    Rv::Debug::Log(Rv::Str("Tutorial exists? ", exists));
    if (!exists) return false;
    const bool saving = SaveUserProgress();
    auto* save = AppManager::Save();
    // A tutorial counts as seen only if saving is on and a save manager exists; with either
    // missing it is shown again.
    if (saving && save && save->IsTutorialAutoLaunchComplete(kARTutorialID)) return false;
    // Without progress saving the tutorial shows every time, and AR still starts when it closes.
    const Rv::Ref<ARBaseUI> self(this);
    // The work hangs on the closed callback, not the completed one, so leaving the tutorial early
    // also starts AR. The final Unpause answers the Pause made in ShowTutorialPopup.
    ShowTutorialPopup(kARTutorialID, nullptr, [self, saving] {
        if (!self) return;
        if (saving)
            if (auto* s = AppManager::Save()) s->SaveTutorialAutoLaunchComplete(kARTutorialID);
        self->StartAR();
        if (auto* level = Level()) level->Unpause();
    }, false);
    return true;
}

void ARBaseUI::ShowTutorialPopup(int tutorialID, Action completeCallback, Action closedCallback, bool tipsMode) {
    // Nothing in this method unpauses. The closed callback has to do it, as ShowTutorial does
    // directly and ShowTips does through ShowGameplayView.
    if (auto* level = Level()) level->Pause();
    if (showTutorialPopup) {
        showTutorialPopup(tutorialID, std::move(completeCallback), std::move(closedCallback), tipsMode);
        return;
    }
    Rv::Debug::Log(Rv::Str("[ARBaseUI] no tutorial popup in this build: tutorial ", tutorialID, " counts as seen"));
    // With no hook both callbacks run before this method returns, in the order complete, then
    // closed. Callers must have their state ready before the call.
    if (completeCallback) completeCallback();
    if (closedCallback) closedCallback();
}

void ARBaseUI::StartAR() {
    ShowARView();
    if (Tenvar::ARLevelController* level = _arLevelController.Get()) {
        // Surface search and raycasting stay on until OnARPlaced switches both off.
        level->EnableArSceneManager(true);
        level->EnableARRaycasting(true);
    }
    if (enableScreenOrientation) enableScreenOrientation();
}

void ARBaseUI::ShowARView() {
    if (ARPlacementView* placement = _arPlacementView.Get()) SwitchToView(*placement, nullptr);
    // During placement the bar appears with none of its three optional buttons requested.
    if (ExperienceMainView* main = _experienceMainView.Get()) main->Show(false, false, false, nullptr, false);
}

void ARBaseUI::OnARPlaced() {
    Rv::Debug::LogWarning("AR Placed");
    if (Tenvar::ARLevelController* level = _arLevelController.Get()) {
        level->EnableArSceneManager(false);
        level->EnableARRaycasting(false);
    }
    ShowGameplayView(true, nullptr);
    // Placement is over: later surface or ground events are not the screens' business.
    for (Rv::ScopedConnection& handler : _levelHandlers) handler.Disconnect();
}

void ARBaseUI::SwitchToView(UIView& view, Action shownCallback) {
    // The lambda keeps its own copy of the callback, because the caller's argument is gone if the
    // view is shown later.
    SwitchTo(view, [cb = std::move(shownCallback)](UIView& v) { v.Show(cb, false); });
}

void ARBaseUI::ShowGameplayView(bool withExperienceMainView, Action fadeInCompleteCallback) {
    Rv::Debug::Log("Gameplay");
    // Switching to the scene's own view object reaches it by its concrete type, whichever
    // experience it belongs to.
    if (GameplayView* gameplay = _gameplayView.Get()) {
        SwitchToView(*gameplay, std::move(fadeInCompleteCallback));
    } else {
        // No view switch happens on this path, so the placement screen has to be hidden by hand.
        if (ARPlacementView* placement = _arPlacementView.Get()) placement->Hide(nullptr, false);
        // Nothing fades in: what waits for it (the end of a share) goes on now.
        if (fadeInCompleteCallback) fadeInCompleteCallback();
    }
    ExperienceMainView* main = _experienceMainView.Get();
    // With false the bar is left as it is, neither shown nor hidden.
    if (withExperienceMainView) ShowExperienceMainView();
    const auto* content = AppManager::Content();
    // Applied after the bar was shown, and also when the caller did not ask for the bar.
    if (main && content && content->LastSelectedTimelineElementInRecModeNoUI()) main->SetVisibleForCamera(false);
    if (auto* level = Level()) level->Unpause();
}

void ARBaseUI::ShowMenuPopup(Rv::RectTransform* callerRectTransform) {
    if (auto* level = Level()) level->Pause();
    GameplayView* gameplay = _gameplayView.Get();
    // Must be read before the Hide below, which changes the view's visibility. OnMenuPopupClosed
    // uses it to pick the screen to return to.
    _isGameplay = gameplay && gameplay->IsVisible();
    if (_isGameplay) gameplay->Hide(nullptr, false);
    HideExperienceMainView(nullptr, false);
    if (ExperienceMenuPopupView* menu = _menuPopup.Get()) menu->Show(callerRectTransform, nullptr, false);
}

void ARBaseUI::OnMenuPopupClosed() {
    if (_isGameplay) {
        ShowGameplayView(true, nullptr);
        return;
    }
    // The menu was opened with no gameplay view visible, for instance during placement, so the bar
    // returns without its optional buttons. The other branch unpauses inside ShowGameplayView;
    // this one has to do it itself.
    if (ExperienceMainView* main = _experienceMainView.Get()) main->Show(false, false, false, nullptr, false);
    if (auto* level = Level()) level->Unpause();
}

void ARBaseUI::ShowRecorderView() {
    if (auto* level = Level()) level->Pause();
    if (GameplayView* gameplay = _gameplayView.Get()) gameplay->Hide(nullptr, false);
    const Rv::Ref<ARBaseUI> self(this);
    // The recorder waits for the bar to finish hiding, so the two do not overlap. In a scene
    // without a bar the callback runs at once.
    HideExperienceMainView([self] {
        if (!self) return;
        if (ExperienceRecorderView* recorder = self->_experienceRecorderView.Get()) {
            recorder->Show(nullptr, false);
            return;
        }
        // A scene without the recorder: the recording step ends at once, back to the gameplay.
        Rv::Debug::Log("[ARBaseUI] no recorder in this scene");
        // Also undoes the pause made at the top of this method.
        self->ShowGameplayView(true, nullptr);
    }, false);
}

void ARBaseUI::ShowRecordingView() {
    if (ExperienceRecordingView* recording = _experienceRecordingView.Get()) recording->Show(nullptr, false);
}

void ARBaseUI::ShowShareView(const ShareViewParams& shareParams) {
    // A recorder that is not visible is left alone.
    if (ExperienceRecorderView* recorder = _experienceRecorderView.Get(); recorder && recorder->IsVisible())
        recorder->Hide(nullptr, false);
    if (ExperienceShareView* share = _experienceShareView.Get()) {
        share->Show(shareParams, nullptr, false);
        return;
    }
    // Nowhere to show it: the capture is dropped and the game comes back.
    ShowGameplayView(true, nullptr);
}

void ARBaseUI::HideExperienceMainView(Action completeCallback, bool skipAnimation) {
    if (ExperienceMainView* main = _experienceMainView.Get()) {
        main->Hide(std::move(completeCallback), skipAnimation);
        return;
    }
    // Callers chain their next step to this callback, so it must run even when there is no bar to
    // hide.
    if (completeCallback) completeCallback();
}

void ARBaseUI::ShowExperienceMainView() {
    if (ExperienceMainView* main = _experienceMainView.Get()) main->Show(true, true, true, nullptr, false);
}

bool ARBaseUI::ShowTips() {
    const auto* content = AppManager::Content();
    if (!content || !content->CurrentExperienceTipsExist()) return false;
    if (!SaveUserProgress()) return true;
    const int id = CurrentExperienceID();
    auto* save = AppManager::Save();
    // Tips are remembered per experience, under the id of the last selected timeline element.
    if (!save || save->IsTipAutoLaunchComplete(id)) return false;
    // Saved before the popup opens, so tips cut short do not launch by themselves again.
    save->SaveTipAutoLaunchComplete(id);
    HideExperienceMainView(nullptr, false);
    const Rv::Ref<ARBaseUI> self(this);
    // In tips mode the first argument is the experience's id, not a tutorial's. Closing the tips
    // restores the bar hidden above and unpauses the level.
    ShowTutorialPopup(id, nullptr, [self] {
        if (self) self->ShowGameplayView(true, nullptr);
    }, true);
    return true;
}

void ARBaseUI::SetGroundLevel() {
    if (Tenvar::ARLevelController* level = _arLevelController.Get()) level->SetGroundLevel();
}

void ARBaseUI::PlaceScece() {
    if (Tenvar::ARLevelController* level = _arLevelController.Get()) level->PlaceARScene();
}

void ARBaseUI::CloseScene() {
    // Uses the general level rather than the AR one, so it also works where the level is not an AR
    // level.
    if (auto* level = Level()) level->CloseLevel(Tenvar::SceneID::MainMenu);
}
