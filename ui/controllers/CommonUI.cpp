/*
 * Puts the loading view and the common dialog behind one controller and keeps the safe-area
 * rectangle in step with the screen. Awake registers it as the loading-screen host and OnDestroy
 * removes it. The dialog overloads all end in the one that takes a DialogContext. The safe area is
 * fitted in Awake, again a frame after Start, and whenever Update sees the screen change.
 */
#include "ui/controllers/CommonUI.h"

#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "services/localization/Localized.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/dialogs/CommonDialog.h"
#include "ui/dialogs/DialogContext.h"

using Tenvar::Extensions::BehaviourExtensions;

void CommonUI::Awake() {
    UIControllerBase<CommonUI>::Awake();
    // A rejected duplicate stops here, so it never registers itself as the loading-screen host.
    if (IsRejectedDuplicate()) return;
    ApplySafeArea();
    Tenvar::LoadingScreen::Register(*this, *this);
}

void CommonUI::Start() {
    UIControllerBase<CommonUI>::Start();
    if (IsRejectedDuplicate()) return;
    // A dialog already asked for (the analytics answer arrives before this first frame) stays.
    if (_commonDialog && !_commonDialog->IsVisible()) _commonDialog->Hide(nullptr, false);
    // The delayed call holds a Ref, because the controller may be destroyed before that frame
    // comes.
    const Rv::Ref<CommonUI> self(this);
    (void)BehaviourExtensions::TickForFrames(*this, 1, nullptr, [self] {
        if (self) self->ApplySafeArea();
    });
}

void CommonUI::OnDestroy() {
    Tenvar::LoadingScreen::Unregister(*this);
    UIControllerBase<CommonUI>::OnDestroy();
}

void CommonUI::ShowLoadingView(Action completeCallback) {
    // A level may close before this controller's first frame: cache (and hide) the views first,
    // so the caching does not hide the loading view again.
    if (!IsControllerInitialized()) Initialize();
    Rv::Debug::Log("[CommonUI] ShowLoadingView");
    LoadingView* view = _loadingView.Get();
    if (!view || view->IsVisible()) {
        // A second show would only refresh and never call back; the caller would wait forever.
        if (completeCallback) completeCallback();
        return;
    }
    view->Show(std::move(completeCallback), false);
}

void CommonUI::HideLoadingView(Action completeCallback) {
    Rv::Debug::Log("[CommonUI] HideLoadingView");
    // Without a view the callback still runs, so a caller waiting for the hide can go on.
    if (LoadingView* view = _loadingView.Get())
        view->Hide(std::move(completeCallback), false);
    else if (completeCallback)
        completeCallback();
}

void CommonUI::ShowSceneLoadFailed() {
    const std::string text = Tenvar::Localized("SCENE_LOAD_FAILED", false);
    Rv::Debug::Log("[CommonDialog] " + text);
    ShowCommonDialog(text);
}

void CommonUI::ShowCommonDialog(const std::string& message, Rv::RectTransform* callerRect) {
    // The callerRect in fourth place selects the overload with callbacks, here both empty.
    ShowCommonDialog(message, nullptr, nullptr, callerRect);
}

void CommonUI::ShowCommonDialog(const std::string& message, Action confirmCallback, Action declineCallback,
                                Rv::RectTransform* callerRect) {
    ShowCommonDialog(
        DialogContext(message, std::move(confirmCallback), std::move(declineCallback), "", "", true, 1.0f),
        callerRect);
}

void CommonUI::ShowCommonDialog(const DialogContext& context, Rv::RectTransform* callerRect) {
    // Without a dialog the request is only logged; neither of the context's callbacks is called
    // here.
    if (!_commonDialog) {
        Rv::Debug::LogWarning("[CommonUI] no common dialog");
        return;
    }
    _commonDialog->Show(context, callerRect, false);
}

glm::vec2 CommonUI::ScreenSizeDelta() const {
    // The reference size stands in while no root canvas rectangle is set.
    if (const Rv::RectTransform* root = _screenSizeDeltaCanvas.Get()) return root->GetRect().Size();
    return {UIMasterController::kReferenceWidth, UIMasterController::kReferenceHeight};
}

float CommonUI::ScreenDPI() const noexcept {
    return _canvasScaler ? _canvasScaler->fallbackScreenDPI : 96.0f;
}

void CommonUI::Update() {
    // Both values are compared because the anchors are their quotient: a new screen size changes
    // the result even when the safe area stays the same.
    if (Rv::Screen::SafeArea() != _appliedSafeArea || glm::ivec2(Rv::Screen::Width(), Rv::Screen::Height()) != _appliedScreen)
        ApplySafeArea();
}

void CommonUI::ApplySafeArea() {
    // Recorded before the early returns, so a missing rectangle or an empty screen does not make
    // Update call this again every frame.
    _appliedSafeArea = Rv::Screen::SafeArea();
    _appliedScreen = {Rv::Screen::Width(), Rv::Screen::Height()};
    Rv::RectTransform* safe = _safeAreaRect.Get();
    if (!safe) return;
    // A screen-space root canvas covers the screen: its pixel rectangle is the screen.
    const glm::vec2 pixels(static_cast<float>(Rv::Screen::Width()), static_cast<float>(Rv::Screen::Height()));
    // An empty screen would make the anchor divisions below divide by zero.
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) return;
    const Rv::Rect& area = Rv::Screen::SafeArea();
    // Anchors are fractions of the screen, so the canvas scale does not matter. On a 1080 x 1920
    // screen, an area from (0, 96) to (1080, 1824) gives (0, 0.05) and (1, 0.95).
    safe->SetAnchorMin(area.Min() / pixels);
    safe->SetAnchorMax(area.Max() / pixels);
}
