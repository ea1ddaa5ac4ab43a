/*
 * Runs a tutorial from opening to close: it turns a content record into pages, shows one at a time
 * and reacts to buttons, swipes and the escape key. The page list and the current index steer each
 * page turn, while the current page reference names the page to dismiss next. Show resets this
 * state before it loads the first page. Hide empties the list at once, so input that arrives
 * during the fade out finds no page to turn to.
 */
#include "timeline/tutorial/TutorialPopupView.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "core/app/AppManager.h"
#include "core/pools/UIPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "services/content/ContentManager.h"
#include "timeline/tutorial/TutorialPage.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/views/ViewAspect.h"
#include "ui/widgets/PaginationComponent.h"
#include "ui/widgets/UIButton.h"

using Tenvar::Engine::AppManager;

namespace {

void ShowButton(const Rv::Ref<UIButton>& button, bool show, bool skipAnimation) {
    if (UIButton* b = button.Get()) {
        if (show)
            b->Show(nullptr, skipAnimation);
        else
            b->Hide(nullptr, skipAnimation);
    }
}

}  // namespace

std::vector<TutorialPopupView::TutorialItem> TutorialPopupView::PagesOf(const Tenvar::CMSTutorial& tutorial) {
    std::vector<TutorialItem> pages;
    // With three images and two videos only positions 0 and 1 count; if position 1 is empty in
    // both lists, one page is left.
    const size_t count = std::min(tutorial.images.size(), tutorial.videos.size());
    for (size_t i = 0; i < count; ++i)
        if (!tutorial.images[i].empty() || !tutorial.videos[i].empty())
            pages.push_back({tutorial.images[i], tutorial.videos[i]});
    return pages;
}

void TutorialPopupView::Initialize() {
    UIPopupView::Initialize();
    _transformationAnimator = Rv::Ref<TransformationUIElementAnimator>(
        GetGameObject().GetComponent<TransformationUIElementAnimator>());
    const Rv::Ref<TutorialPopupView> self(this);
    // Subscribes one member function to a button and skips a button that is not set. The handler
    // tests its reference before the call, since it may run after the popup is gone.
    auto wire = [&](const Rv::Ref<UIButton>& button, void (TutorialPopupView::*op)()) {
        if (UIButton* b = button.Get())
            _buttonConnections.push_back(b->onButtonPressed.Subscribe([self, op] {
                if (self) (self.Get()->*op)();
            }));
    };
    // Drops earlier subscriptions first; otherwise a second Initialize would make one press turn
    // two pages.
    _buttonConnections.clear();
    wire(_nextButton, &TutorialPopupView::NextPage);
    wire(_backButton, &TutorialPopupView::PreviousPage);
    wire(_acceptButton, &TutorialPopupView::CloseTutorial);
}

void TutorialPopupView::Show(Action /*completeCallback*/, bool /*skipAnimation*/) {}

void TutorialPopupView::Show(int tutorialID, Rv::RectTransform* callerTransform, Action completeCallback,
                             Action closedCallback, bool skipAnimation, bool tipsMode) {
    if (!IsInitialized()) Initialize();
    if (TransformationUIElementAnimator* animator = _transformationAnimator.Get())
        animator->SetCallerRectTransform(callerTransform);
    // Stored before the content lookup, because an empty tutorial closes further down and that
    // close hands this callback on. One still waiting from an earlier opening is replaced without
    // being called.
    _closedCallback = std::move(closedCallback);
    UIPopupView::Show(std::move(completeCallback), skipAnimation);
    _tipsMode = tipsMode;
    // All three start hidden without animation. LoadCurrentPage then brings in next or accept, and
    // back appears only with the first NextPage.
    ShowButton(_acceptButton, false, true);
    ShowButton(_nextButton, false, true);
    ShowButton(_backButton, false, true);
    _dragEventData.reset();

    // A page list left by an opening that never closed goes first.
    _tutorialPages.clear();
    _currentPageIndex = 0;
    const Tenvar::ContentManager* content = AppManager::Content();
    const Tenvar::CMSTutorial* tutorial = content ? content->GetTutorial(tutorialID) : nullptr;
    _currentTutorial.reset();
    if (tutorial) {
        // A copy, so CurrentTutorial() does not depend on how long the content manager keeps its
        // record.
        _currentTutorial = *tutorial;
        _tutorialPages = PagesOf(*tutorial);
    }
    if (_tutorialPages.empty()) {
        // Nothing to page through: the user would face an empty card, so it closes at once.
        Rv::Debug::LogWarning(Rv::Str("[TutorialPopupView] tutorial ", tutorialID,
                                      tutorial ? " has no pages" : " not found", ": closing"));
        // Goes through the normal close, so the caller still gets its closed callback although no
        // page was shown.
        CloseTutorial();
        return;
    }
    Rv::Debug::Log(Rv::Str("[TutorialPopupView] tutorial ", tutorialID, tipsMode ? " (tips)" : "", ": ", PageCount(),
                           " pages"));
    if (PaginationComponent* dots = _pagination.Get()) dots->Show(PageCount(), _currentPageIndex);
    LoadCurrentPage(false, glm::vec2(0.0f));
}

TutorialPage* TutorialPopupView::SpawnPage() {
    if (!_quizQuestionPageTemplate) return nullptr;
    // Without a pool the page is built from the prefab and set inactive, the state in which Cache
    // leaves pooled ones; such a page is destroyed by Cache in the end.
    if (auto* pool = Tenvar::PoolSystem::UIPool::Instance()) return pool->Spawn<TutorialPage>(*_quizQuestionPageTemplate);
    Rv::GameObject& root = Rv::Instantiate(_quizQuestionPageTemplate->prefab);
    root.SetActive(false);
    return root.GetComponent<TutorialPage>();
}

void TutorialPopupView::LoadCurrentPage(bool skipAnimation, glm::vec2 direction) {
    if (_currentPageIndex < 0 || _currentPageIndex >= PageCount()) return;
    TutorialPage* page = SpawnPage();
    if (!page) {
        Rv::Debug::LogError("[TutorialPopupView] no tutorial page to show");
        return;
    }
    if (Rv::RectTransform* content = _contentTransform.Get()) {
        // The false keeps the page's local layout instead of its world position, so it fits itself
        // to the content area.
        page->GetTransform().SetParent(&content->GetTransform(), false);
        page->GetTransform().SetSiblingIndex(0);  // behind the buttons and the dots
    }
    _currentPage = Rv::Ref<TutorialPage>(page);
    const TutorialItem& item = _tutorialPages[static_cast<size_t>(_currentPageIndex)];
    const Rv::Ref<TutorialPopupView> self(this);
    page->Show(
        item.imageName, item.videoName, _currentPageIndex, PageCount(),
        [self] {
            if (self) self->CloseTutorial();
        },
        nullptr, skipAnimation, direction, _tipsMode);
    if (PaginationComponent* dots = _pagination.Get()) dots->SetSelected(_currentPageIndex);
    // Of three pages, indices 0 and 1 show next and index 2 shows accept; a single page shows
    // accept at once.
    const bool last = PageCount() == _currentPageIndex + 1;
    ShowButton(_acceptButton, last, false);
    ShowButton(_nextButton, !last, false);
}

void TutorialPopupView::HideCurrentPage(glm::vec2 direction, bool skipAnimation) {
    if (TutorialPage* page = _currentPage.Get()) page->Hide(nullptr, skipAnimation, direction);
    // The page finishes its slide out and caches itself without the popup, so during a turn the
    // old and the new page exist side by side. The empty reference also tells FadeOutComplete that
    // the page is already on its way out.
    _currentPage.Reset();
}

void TutorialPopupView::NextPage() {
    const int next = _currentPageIndex + 1;
    if (next >= PageCount()) return;
    ShowButton(_backButton, true, false);
    // The old page goes first because its Hide stops the shared video player; both pages get the
    // same direction.
    HideCurrentPage({1.0f, 0.0f}, false);
    _currentPageIndex = next;
    LoadCurrentPage(false, {1.0f, 0.0f});
}

void TutorialPopupView::PreviousPage() {
    if (_currentPageIndex <= 0) return;
    // Index 1 means the turn leads to the first page, which has nothing before it.
    if (_currentPageIndex == 1) ShowButton(_backButton, false, false);
    HideCurrentPage({-1.0f, 0.0f}, false);
    --_currentPageIndex;
    LoadCurrentPage(false, {-1.0f, 0.0f});
}

void TutorialPopupView::CloseTutorial() {
    HideCurrentPage(glm::vec2(0.0f), false);
    const Rv::Ref<TutorialPopupView> self(this);
    Hide(
        [self] {
            if (!self) return;
            // Moved out and emptied before the call. The callback may open this popup again, and
            // clearing afterwards would wipe the callback which that Show has just stored. A
            // second close finds it empty and calls nothing.
            Action closed = std::move(self->_closedCallback);
            self->_closedCallback = nullptr;
            if (closed) closed();
        },
        false);
}

void TutorialPopupView::FadeInComplete(Action completeCallback) {
    UIPopupView::FadeInComplete(std::move(completeCallback));
}

void TutorialPopupView::Hide(Action completeCallback, bool skipAnimation) {
    UIPopupView::Hide(std::move(completeCallback), skipAnimation);
    if (!IsInitialized()) return;
    if (PaginationComponent* dots = _pagination.Get()) dots->Hide();
    // PageCount() is 0 from here on, so NextPage, PreviousPage and the drag handlers return early.
    // The visible page is not affected, as it holds its own copies of the names.
    _tutorialPages.clear();
    _currentPageIndex = 0;
    _dragEventData.reset();
}

void TutorialPopupView::FadeOutComplete(Action completeCallback) {
    // Closed another way than CloseTutorial (the background): the page goes at once.
    if (_currentPage) HideCurrentPage(glm::vec2(0.0f), true);
    // Hidden before the callback runs, so the closed callback of CloseTutorial meets a popup that
    // is already down.
    UIElement::Hide();
    if (completeCallback) completeCallback();
}

void TutorialPopupView::Input_OnEscapePressed() {
    // Only the popup in focus answers; typeid(*this) gives the object's actual class, also for a
    // derived popup.
    if (!UIMasterController::Instance().HasFocus(std::type_index(typeid(*this)))) return;
    ViewAspect::ConsumeEscape();
    CloseTutorial();
}

void TutorialPopupView::OnBeginDrag(Rv::PointerEventData& /*eventData*/) {}

void TutorialPopupView::OnDrag(Rv::PointerEventData& eventData) {
    if (PageCount() < 2) return;
    // Movements close to zero are skipped, so a finger that rests before lifting does not erase
    // the direction. The last movement counts, not the sum: after a long drag to the right, a
    // final (-3, 1) turns to the next page.
    if (glm::dot(eventData.delta, eventData.delta) >= 1e-10f) _dragEventData = eventData.delta;
}

void TutorialPopupView::OnEndDrag(Rv::PointerEventData& /*eventData*/) {
    if (PageCount() < 2 || !_dragEventData) return;
    const glm::vec2 delta = *_dragEventData;
    // The sideways part must be strictly larger: (5, -2) counts, (2, -5) and (3, 3) do not.
    if (std::abs(delta.x) <= std::abs(delta.y)) return;  // not a sideways swipe: the record stays
    _dragEventData.reset();
    // Dragging to the right brings back the previous page, as if pulling it in. At either end the
    // called method returns without a change.
    if (delta.x > 0.0f)
        PreviousPage();
    else
        NextPage();
}
