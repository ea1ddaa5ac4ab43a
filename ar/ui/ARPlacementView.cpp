/*
 * Shows the placing hints in step with the level's ground events. Step 1 stays up until the ground
 * level is set; then steps 2 and 3 alternate in a routine, or step 3 stands alone, until the view
 * hides or the level asks for the ground again. Show reads the level's present state as well,
 * since the ground may have been set while the view was hidden. The flag _shouldAnimate keeps the
 * cycle going, and GroundLevelSet stops the old cycle before it starts another.
 */
#include "ar/ui/ARPlacementView.h"

#include "ar/ARLevelController.h"
#include "ar/ARPlacementScaler.h"
#include "ar/ui/WarningView.h"
#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/widgets/UIText.h"

namespace {

// An element not assigned in the scene is skipped, so callers need no tests of their own.
void ShowElement(const Rv::Ref<UIAnimatedElement>& element) {
    if (UIAnimatedElement* e = element.Get()) e->Show(nullptr, false);
}
void HideElement(const Rv::Ref<UIAnimatedElement>& element, bool skipAnimation = false) {
    if (UIAnimatedElement* e = element.Get()) e->Hide(nullptr, skipAnimation);
}

}  // namespace

void ARPlacementView::Initialize() {
    UIView::Initialize();
    _arLevelController = dynamic_cast<Tenvar::ARLevelController*>(Tenvar::LevelController::Instance());
    Tenvar::ARLevelController* level = _arLevelController.Get();
    // Without an AR level there are no ground events, and Show stays at step 1.
    if (!level) return;
    _groundSetConnection = level->ARSceneGroundLevelSet.Subscribe([this] { GroundLevelSet(); }, *this);
    _needGroundConnection = level->ARSceneNeedGroundLevelSet.Subscribe([this] { ARSceneNeedGroundLevelSet(); }, *this);
}

void ARPlacementView::Show(Action completeCallback, bool skipAnimation) {
    UIView::Show(std::move(completeCallback), skipAnimation);
    // Has to come before the ground check below, which may bring the scaler back through
    // GroundLevelSet.
    HideScaler();
    HideElement(_orientationAvailableInfo, true);
    const auto* localization = Tenvar::Engine::AppManager::Localization();
    const Rv::Ref<UIText>* texts[] = {&_step1Text, &_step2Text, &_step3Text};
    // Steps count from 1 and the array from 0, so step 2 fills texts[1]; without a localization
    // service its text is "ARStep2".
    for (int step = 1; step <= 3; ++step)
        if (UIText* text = texts[step - 1]->Get())
            text->SetText(localization ? localization->GetARStepText(step) : Rv::Str("ARStep", step));
    // When the ground is already known, the handler is called directly rather than waiting for
    // another event.
    const Tenvar::ARLevelController* level = _arLevelController.Get();
    if (level && level->IsGroundLevelSet())
        GroundLevelSet();
    else
        ShowElement(_step1);
    if (_showOrientationAvailable) {
        ShowElement(_orientationAvailableInfo);
        // A restart gives the notice its full five seconds from the latest Show.
        StopRoutine(_orientationRoutine);
        _orientationRoutine = StartRoutine(HideOrientationNoticeLater());
    }
}

void ARPlacementView::Hide(Action completeCallback, bool skipAnimation) {
    // The cycle reads this flag at the start of a pass, so a pass under way is not cut short by
    // it.
    _shouldAnimate = false;
    UIView::Hide(std::move(completeCallback), skipAnimation);
}

void ARPlacementView::Input_OnEscapePressed() {
    if (IsPopupShowing()) return;
    CloseArScene();
}

void ARPlacementView::SetScale(float scale) {
    if (Tenvar::ARLevelController* level = _arLevelController.Get()) level->SetScale(scale);
}

void ARPlacementView::CloseArScene() {
    if (auto* level = Tenvar::LevelController::Instance()) level->CloseLevel(Tenvar::SceneID::MainMenu);
}

void ARPlacementView::GroundLevelSet() {
    HideElement(_step1);
    // Must be true before the routine starts, or its loop would end at the first test.
    _shouldAnimate = true;
    if (_showScaler) ShowScaler();
    // With step 2 disabled there is nothing to alternate with, so step 3 stays up and no cycle
    // starts.
    if (_disableStep2) {
        ShowElement(_step3);
        return;
    }
    // One cycle at a time; a hidden view starts its cycle when it is shown again.
    StopRoutine(_cycleRoutine);
    if (GetGameObject().ActiveInHierarchy()) _cycleRoutine = StartRoutine(StepCycle());
}

Rv::Routine ARPlacementView::StepCycle() {
    // One pass takes 0.5 + 3 + 0.5 + 3 = 7 seconds: step 2 is up from 0.5 to 3.5, step 3 from 4
    // until the next pass hides it.
    while (_shouldAnimate) {
        HideElement(_step3);
        co_await Rv::WaitForSeconds{kHintGapSeconds};
        ShowElement(_step2);
        co_await Rv::WaitForSeconds{kHintSeconds};
        HideElement(_step2);
        co_await Rv::WaitForSeconds{kHintGapSeconds};
        ShowElement(_step3);
        co_await Rv::WaitForSeconds{kHintSeconds};
    }
}

void ARPlacementView::ARSceneNeedGroundLevelSet() {
    _shouldAnimate = false;
    StopAllRoutines();
    // StopAllRoutines has ended the routines behind both handles, so they are reset.
    _cycleRoutine = {};
    _orientationRoutine = {};
    HideElement(_step2);
    HideElement(_step3);
    ShowElement(_step1);
}

void ARPlacementView::HideOrientationAvailableInfo() { HideElement(_orientationAvailableInfo); }

Rv::Routine ARPlacementView::HideOrientationNoticeLater() {
    co_await Rv::WaitForSeconds{kOrientationNoticeSeconds};
    HideOrientationAvailableInfo();
}

void ARPlacementView::ShowScaler() {
    Tenvar::ARPlacementScaler* scaler = _scaler.Get();
    if (!scaler) return;
    // The show animation may outlast the scaler, so its callback tests this reference before
    // calling OnShown.
    const Rv::Ref<Tenvar::ARPlacementScaler> target(scaler);
    if (auto* element = scaler->GetGameObject().GetComponent<UIAnimatedElement>()) {
        element->Show([target] {
            if (target) target->OnShown();
        }, false);
        return;
    }
    scaler->GetGameObject().SetActive(true);
    scaler->OnShown();
}

void ARPlacementView::HideScaler() {
    Tenvar::ARPlacementScaler* scaler = _scaler.Get();
    if (!scaler) return;
    // The scaler is told before it disappears, whereas OnShown comes after it has appeared.
    scaler->OnHidden();
    if (auto* element = scaler->GetGameObject().GetComponent<UIAnimatedElement>())
        element->Hide(nullptr, true);
    else
        scaler->GetGameObject().SetActive(false);
}
