/*
 * Shows the catalogue's current page as a pooled item in a scroll view, with a picture behind it
 * that slides between the middle and the top of the screen. Show runs the base popup first, then
 * spawns the item, resets the scroll and starts the picture; Hide gives the items back and plays
 * the picture the other way. The item list is shared with the list controller calls, through which
 * a refresh replaces the page.
 */
#include "timeline/PagePopupView.h"

#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/core/Strings.h"
#include "engine/math/Math.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/content/ContentManager.h"
#include "timeline/CatalogueSprites.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/controllers/MainUI.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"

using Tenvar::Engine::AppManager;
using Tenvar::Extensions::BehaviourExtensions;

void PagePopupView::Awake() {
    UIPopupView::Awake();
    if (_menuButton) _menuConnection = _menuButton->onButtonPressed.Subscribe([this] { ShowMenuPopup(); }, *this);
}

void PagePopupView::ShowMenuPopup() {
    if (MainUI* ui = MainUI::Instance()) ui->ShowMenuPopup(_menuButton ? &_menuButton->rectTransform() : nullptr);
}

void PagePopupView::Initialize() {
    UIPopupView::Initialize();
    if (_backgroundImage) {
        const int w = Rv::Screen::Width();
        const float ratio = w > 0 ? static_cast<float>(Rv::Screen::Height()) / static_cast<float>(w) : 1.7777778f;
        // A taller screen gets a shorter picture: a height to width ratio of 16:9 gives 1262, 4:3
        // gives 1683, and 1.5555556, halfway between, gives 1472.5. A zero width counts as 16:9,
        // which avoids the division.
        const float h = Rv::Lerp(1262.0f, 1683.0f, Rv::InverseLerp(1.7777778f, 1.3333334f, ratio));
        _backgroundImage->rectTransform().SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical, h);
    }
}

void PagePopupView::Show(Rv::RectTransform* callerRect, Action completeCallback, bool skipAnimation) {
    if (!IsInitialized()) Initialize();
    // Without a caller the one MainUI handed over stays.
    if (callerRect)
        if (auto* animator = GetGameObject().GetComponent<TransformationUIElementAnimator>())
            animator->SetCallerRectTransform(callerRect);
    UIPopupView::Show(std::move(completeCallback), skipAnimation);
    LoadCurrentElement();
    if (_scrollView) _scrollView->SetNormalizedPosition({1.0f, 1.0f});
    AnimateBackground(true);
}

void PagePopupView::LoadCurrentElement() {
    const auto* content = AppManager::Content();
    const Tenvar::CMSPage* page = content ? content->CurrentPage() : nullptr;
    // Without a current page the popup stays open with no new item and keeps the picture it had.
    if (!page) return;
    Rv::Transform& parent = _contentTransform ? _contentTransform->GetTransform() : GetTransform();
    if (UICMSElement* item = Timeline::SpawnListItem(_pageTemplate.get(), parent, *page, *this))
        _listItems.emplace_back(item);
    if (_backgroundImage)
        if (const auto sprite = Timeline::CatalogueSpriteOrPageSprite(page->backgroundImage))
            _backgroundImage->SetImage(*sprite);
}

void PagePopupView::AnimateBackground(bool show) {
    if (!_backgroundImage || !GetGameObject().ActiveInHierarchy()) return;
    // The show and hide movements write the same anchors and pivot, so the running one has to stop
    // before the next starts.
    BehaviourExtensions::KillRoutine(*this, _backgroundRoutine);
    const Rv::Ref<UIImage> image = _backgroundImage;
    const Rv::AnimationCurve* curve = show ? &_backgroundShow : &_backgroundHide;
    auto apply = [image, curve, show](float t) {
        if (!image) return;
        const float k = Rv::Clamp01(curve->Evaluate(t));
        // Both curves are read forwards and hiding mirrors the result: a curve value of 0.25 gives
        // v 0.75 while hiding, which puts the anchors and pivot at 0.875 of the height. At v 0
        // they are in the middle, at v 1 on the top edge.
        const float v = show ? k : 1.0f - k;
        Rv::RectTransform& rt = image->rectTransform();
        rt.SetAnchors({0.0f, Rv::Lerp(0.5f, 1.0f, v)}, {1.0f, Rv::Lerp(0.5f, 1.0f, v)});
        rt.SetPivot({0.5f, Rv::Lerp(0.5f, 1.0f, v)});
    };
    // The closing call applies t 1, so the picture ends exactly on its last position whatever the
    // last step was.
    _backgroundRoutine = BehaviourExtensions::Step(*this, show ? 1.0f : 3.0f, apply, [apply] { apply(1.0f); });
}

void PagePopupView::Hide(Action completeCallback, bool skipAnimation) {
    UIPopupView::Hide(std::move(completeCallback), skipAnimation);
    if (!IsInitialized()) return;
    Timeline::RemoveAllItems(_listItems, nullptr, skipAnimation);
    if (_scrollView && GetGameObject().ActiveInHierarchy()) {
        const Rv::Ref<Rv::ScrollRect> scroll = _scrollView;
        const glm::vec2 from = scroll->NormalizedPosition();
        BehaviourExtensions::KillRoutine(*this, _scrollRoutine);
        // Scrolls back to the start from wherever the reader was: from 0.2, half the way gives
        // 0.6. The scroll view is held by a Ref and tested at each step.
        _scrollRoutine = BehaviourExtensions::TickFor(*this, 0.3f, [scroll, from](float t) {
            if (scroll) scroll->SetNormalizedPosition(from + (glm::vec2(1.0f) - from) * Rv::Clamp01(t));
        });
    }
    if (auto* content = AppManager::Content()) (void)content->GetPreviousElement();
    // The page's own listeners went with the page; the scene's (sound, scrollbar) stay bound.
    AnimateBackground(false);
}

void PagePopupView::FadeOutComplete(Action completeCallback) {
    UIPopupView::FadeOutComplete(std::move(completeCallback));
    _listItems.clear();
}

void PagePopupView::Input_OnEscapePressed() {
    // Without the focus test, Escape would also close this page while another view on top has the
    // focus.
    if (UIMasterController::Instance().HasFocus<PagePopupView>()) Hide(nullptr, false);
}

void PagePopupView::RefreshList() {
    // The old items must go before the new one is loaded, or the fresh page would be removed with
    // them.
    Timeline::RemoveAllItems(_listItems, nullptr);
    LoadCurrentElement();
}

void PagePopupView::RemoveListItem(UICMSElement& item) {
    for (auto it = _listItems.begin(); it != _listItems.end(); ++it)
        if (it->Get() == &item) {
            _listItems.erase(it);
            item.HideAndCache(nullptr, false);
            return;
        }
}
