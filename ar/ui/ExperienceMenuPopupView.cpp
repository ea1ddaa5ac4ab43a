/*
 * Runs the in-game menu, whose buttons lead out of it in different ways. CloseMenu fades the popup
 * out and then tells ARBaseUI; closing and restarting go straight to LevelController; tutorial and
 * tips open another popup and leave that report to it. The three-argument Show gives the animator
 * the caller's rectangle and decides which help buttons the current experience offers.
 */
#include "ar/ui/ExperienceMenuPopupView.h"

#include "ar/ui/ARBaseUI.h"
#include "core/app/AppManager.h"
#include "core/level/LevelController.h"
#include "engine/core/GameObject.h"
#include "services/content/ContentManager.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/widgets/UIButton.h"

namespace {

// Gives -1 as the id when there is no content manager.
int CurrentExperienceID() {
    const auto* content = Tenvar::Engine::AppManager::Content();
    return content ? content->LastSelectedTimelineElementID() : -1;
}

}  // namespace

void ExperienceMenuPopupView::Initialize() {
    UIPopupView::Initialize();
    _transformationAnimator =
        Rv::Ref<TransformationUIElementAnimator>(GetGameObject().GetComponent<TransformationUIElementAnimator>());
    // An unset button leaves its connection as it was. The subscription copies the member pointer,
    // since op is gone once bind returns.
    auto bind = [this](Rv::ScopedConnection& connection, const Rv::Ref<UIButton>& button, void (ExperienceMenuPopupView::*op)()) {
        if (UIButton* b = button.Get()) connection = b->onButtonPressed.Subscribe([this, op] { (this->*op)(); }, *this);
    };
    bind(_backConnection, _backButton, &ExperienceMenuPopupView::CloseMenu);
    bind(_tutorialConnection, _tutorialButton, &ExperienceMenuPopupView::ShowTutorialPressed);
    bind(_tipsConnection, _tipsButton, &ExperienceMenuPopupView::ShowTipsPressed);
    bind(_restartConnection, _restartButton, &ExperienceMenuPopupView::RestartExperience);
    bind(_closeConnection, _closeButton, &ExperienceMenuPopupView::CloseExperience);
}

void ExperienceMenuPopupView::Show(Action /*completeCallback*/, bool /*skipAnimation*/) {}

void ExperienceMenuPopupView::Show(Rv::RectTransform* callerRectTransform, Action completeCallback,
                                   bool skipAnimation) {
    if (!IsInitialized()) Initialize();
    // Set ahead of the base Show, so the animator has the caller's rectangle before an opening
    // animation can use it; null is passed on when the bar has no menu button.
    if (TransformationUIElementAnimator* animator = _transformationAnimator.Get())
        animator->SetCallerRectTransform(callerRectTransform);
    UIPopupView::Show(std::move(completeCallback), skipAnimation);

    const auto* content = Tenvar::Engine::AppManager::Content();
    const bool hasTutorial = content && content->GetTutorial(CurrentExperienceID()) != nullptr;
    UIButton* tutorial = _tutorialButton.Get();
    UIButton* tips = _tipsButton.Get();
    // Tips hang on the tutorial: without one both buttons go, even if tips exist for the
    // experience.
    if (hasTutorial) {
        if (tutorial) tutorial->Show(nullptr, false);
        if (tips) {
            if (content->CurrentExperienceTipsExist())
                tips->Show(nullptr, false);
            else
                tips->Hide(nullptr, true);
        }
        return;
    }
    if (tutorial) tutorial->Hide(nullptr, true);
    if (tips) tips->Hide(nullptr, true);
}

void ExperienceMenuPopupView::CloseMenu() {
    if (!IsVisible()) return;  // a second press while fading out closes once
    // ARBaseUI is looked up when the hide completes, not captured now, because it may be gone by
    // then.
    Hide([] {
        if (ARBaseUI* ui = ARBaseUI::Instance()) ui->OnMenuPopupClosed();
    }, false);
}

void ExperienceMenuPopupView::CloseExperience() {
    if (auto* level = Tenvar::LevelController::Instance()) level->CloseLevel(Tenvar::SceneID::MainMenu);
}

void ExperienceMenuPopupView::RestartExperience() {
    if (auto* level = Tenvar::LevelController::Instance()) level->CloseLevel(Tenvar::SceneID::None);
}

void ExperienceMenuPopupView::ShowTutorialPressed() { ShowExperienceTutorial(false); }
void ExperienceMenuPopupView::ShowTipsPressed() { ShowExperienceTutorial(true); }

void ExperienceMenuPopupView::ShowExperienceTutorial(bool tipsMode) {
    ARBaseUI* ui = ARBaseUI::Instance();
    if (!ui) return;
    const Rv::Ref<ARBaseUI> owner(ui);
    // The closed report travels as the tutorial popup's callback, so the Hide below passes none;
    // reporting there as well would announce the menu closed a second time.
    ui->ShowTutorialPopup(CurrentExperienceID(), nullptr, [owner] {
        if (owner) owner->OnMenuPopupClosed();
    }, tipsMode);
    Hide(nullptr, false);
}
