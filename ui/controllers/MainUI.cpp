/*
 * Runs the main menu from its first frame until the level closes. Start decides between the intro
 * and going straight to the timeline, and both paths end in ShowTimeline, the intro path by way of
 * the onboarding tutorial when that is due. The screens themselves sit behind hooks that must be
 * set before the method using them runs; an empty hook is skipped, logged or replaced by a plain
 * popup. Callbacks that may arrive late hold a reference to the object and test it before use.
 */
#include "ui/controllers/MainUI.h"

#include "core/app/AppManager.h"
#include "core/level/LevelController.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "services/analytics/PushNotificationsController.h"
#include "services/content/ContentManager.h"
#include "ui/animators/TransformationUIElementAnimator.h"

using Tenvar::Engine::AppManager;

namespace {

// A popup that grows out of its caller learns it before it shows.
void HandCallerTo(UIPopupView& popup, Rv::RectTransform* callerRect) {
    // A popup without this animator is left as it is and simply opens without a caller.
    if (auto* animator = popup.GetGameObject().GetComponent<TransformationUIElementAnimator>())
        animator->SetCallerRectTransform(callerRect);
}

}  // namespace

void MainUI::Awake() {
    UIControllerBase<MainUI>::Awake();
    // The base Awake marks a second controller as rejected and destroys its object. Stopping here
    // leaves the app-wide frame rate and sleep setting to the surviving one.
    if (IsRejectedDuplicate()) return;
    Rv::Application::SetTargetFrameRate(60);
    Rv::Screen::SetSleepTimeout(Rv::Screen::SystemSetting);
}

void MainUI::Initialize() {
    UIControllerBase<MainUI>::Initialize();
}

void MainUI::Start() {
    // The base Start runs Initialize, so the views are cached and hidden before the popups are
    // handled below.
    UIControllerBase<MainUI>::Start();
    if (IsRejectedDuplicate()) return;
    // CacheViews hides only the first view of each run-time type, so popups that share a type are
    // hidden here as well.
    for (const Rv::Ref<UIPopupView>* popup : {&_pagePopup, &_menuPopup, &_slideshowPopup, &_quizPopup})
        if (*popup) (*popup)->Hide(nullptr, false);
    if (_creditsView) _creditsView->Hide(nullptr, false);
    if (auto* level = Tenvar::LevelController::Instance())
        _beforeCloseConnection = level->onBeforeLevelClose.Subscribe([this] { OnBeforeLevelClose(); }, *this);

    const auto* content = AppManager::Content();
    // Without a content manager, or with a last selected id of -1, the intro plays. With any other
    // id the timeline opens at once.
    if (!content || content->LastSelectedTimelineElementID() == -1) {
        BeginIntro();
    } else {
        SkipIntro();
        ShowTimeline();
    }
    const auto* save = AppManager::Save();
    // On the iPhone platform only, and from a count of 3 on: 2 does not pass, 3 does.
    if (Rv::Application::Platform() == Rv::RuntimePlatform::IPhonePlayer && save && save->ARPlaysCount() > 2)
        if (auto* push = AppManager::PushNotifications()) push->InitializedPushNotifications();
}

void MainUI::BeginIntro() {
    if (!beginParallaxIntro) {
        IntroFinished();  // no parallax: the intro is over at once
        return;
    }
    // The intro may end after this controller is gone, so the callback tests a reference and does
    // not rely on a bare this.
    const Rv::Ref<MainUI> self(this);
    beginParallaxIntro([self] {
        if (self) self->IntroFinished();
    });
}

void MainUI::SkipIntro() {
    if (skipParallaxIntro) skipParallaxIntro();
}

void MainUI::IntroFinished() {
    // True means the tutorial has taken over and its close callback shows the timeline. Showing it
    // here too would put it up while the tutorial is open.
    if (!TryShowOnboardingTutorial()) ShowTimeline();
}

void MainUI::ShowTimeline() {
    if (showTimeline)
        showTimeline();
    else
        Rv::Debug::LogWarning("[MainUI] no timeline view to show");
}

bool MainUI::TryShowOnboardingTutorial() {
    const auto* content = AppManager::Content();
    auto* save = AppManager::Save();
    if (!content || !save || !showTutorialPopup) return false;
    if (!content->GetTutorial(kOnboardingTutorialID) ||
        save->IsTutorialAutoLaunchComplete(kOnboardingTutorialID))
        return false;
    // Stored before the popup opens, so a session that ends with the tutorial still open does not
    // launch it again.
    save->SaveTutorialAutoLaunchComplete(kOnboardingTutorialID);
    const Rv::Ref<MainUI> self(this);
    showTutorialPopup(kOnboardingTutorialID, [self] {
        if (!self) return;
        // The save manager is looked up afresh, since the one found before the popup opened may no
        // longer exist.
        if (auto* s = AppManager::Save()) s->SaveTutorialAutoLaunchComplete(kOnboardingTutorialID);
        self->ShowTimeline();
    });
    return true;
}

void MainUI::ShowPagePopup(Rv::RectTransform* callerRect, Action completeCallback) {
    if (!_pagePopup) return;
    HandCallerTo(*_pagePopup, callerRect);
    _pagePopup->Show(std::move(completeCallback), false);
}

void MainUI::ShowMenuPopup(Rv::RectTransform* callerRect) {
    // A set hook replaces the built-in popup entirely; _menuPopup is used only without it.
    if (showMenuPopup) {
        showMenuPopup(callerRect);
        return;
    }
    if (!_menuPopup) return;
    HandCallerTo(*_menuPopup, callerRect);
    _menuPopup->Show();
}

void MainUI::ShowQuizPopup(int quizID, Rv::RectTransform* callerRect) {
    if (showQuizPopup)
        showQuizPopup(quizID, callerRect);
    else
        Rv::Debug::LogWarning("[MainUI] no quiz popup to show");
}

void MainUI::ShowCreditsPopup() {
    // The callback keeps its own reference to the credits view, so it needs nothing from this
    // controller if the timeline view finishes hiding later.
    const Rv::Ref<UIView> credits = _creditsView;
    auto show = [credits] {
        if (credits) credits->Show();
    };
    if (_vizireZivizezoView)
        _vizireZivizezoView->Hide(show, false);
    else
        show();
}

bool MainUI::IsParallaxEnabled() const noexcept {
    return _parallax && _parallax->ActiveSelf();
}

void MainUI::EnableParallax(bool enabled) {
    if (_parallax) _parallax->SetActive(enabled);
}

void MainUI::ForceLayoutRebuild_PagePopupView() {
    if (_pagePopup) Rv::LayoutRebuilder::ForceRebuildLayoutImmediate(_pagePopup->rectTransform());
}

void MainUI::OnBeforeLevelClose() {
    // Disconnecting first makes this a one-time reaction: a further close event no longer reaches
    // this controller.
    _beforeCloseConnection.Disconnect();
    if (UIView* current = CurrentView()) current->Hide();
}

void MainUI::ShowSlideshowPopup(const SlideshowParams& slideshowParams) {
    if (showSlideshowPopup)
        showSlideshowPopup(slideshowParams);
    else
        Rv::Debug::LogWarning("[MainUI] no slideshow popup to show");
}
