/*
 * Shows the current catalogue page on the developer's list screen and switches its menu, filter
 * and back controls. The buttons subscribed in Awake and the escape key lead to ShowDebugView or
 * ShowFilters, and steps through the catalogue reach LoadCurrentElement by way of RefreshList.
 */
#include "timeline/CMSView.h"

#include "core/app/AppManager.h"
#include "engine/ui/RectTransform.h"
#include "services/content/ContentManager.h"
#include "timeline/TimelineTagsFilter.h"
#include "ui/controllers/MainUI.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/widgets/UIButton.h"

using Tenvar::Engine::AppManager;

void CMSView::Awake() {
    UIView::Awake();
    if (_backButton) _backConnection = _backButton->onButtonPressed.Subscribe([this] { ShowDebugView(); }, *this);
    if (_filtersButton)
        _filtersConnection = _filtersButton->onButtonPressed.Subscribe([this] { ShowFilters(); }, *this);
}

void CMSView::Show(Action completeCallback, bool skipAnimation) {
    // Read before the base Show changes it: showing a view that is already visible must not load
    // the page again, which would add a second item to the list.
    const bool wasVisible = IsVisible();
    UIView::Show(std::move(completeCallback), skipAnimation);
    if (wasVisible) return;
    if (_menuPanel) _menuPanel->Hide(nullptr, true);
    if (_filtersPanel) _filtersPanel->Hide(nullptr, true);
    LoadCurrentElement();
}

void CMSView::LoadCurrentElement() {
    auto* content = AppManager::Content();
    const Tenvar::CMSPage* page = content ? content->CurrentPage() : nullptr;
    if (!page) return;
    // A categoryID of -1 marks a plain page; one with category 7, say, gets the timeline template.
    const auto& tmpl = page->categoryID == -1 ? _pageTemplate : _timelinePageTemplate;
    ShowPage(tmpl.get(), *page, *content);
}

// Does one of three things: closes an open menu, else goes back one page, else opens the menu at
// the root and makes the root page current.
void CMSView::ShowMenu() {
    if (_menuPanel && _menuPanel->IsVisible()) {
        _menuPanel->Hide(nullptr, false);
        if (_filtersButton) _filtersButton->Show(nullptr, false);
        return;
    }
    auto* content = AppManager::Content();
    if (content && content->GetPreviousElement()) {
        RefreshList();
        return;
    }
    if (_menuPanel) _menuPanel->Show(nullptr, false);
    if (_filtersButton) _filtersButton->Hide(nullptr, false);
    if (content) content->SetRootAsCurrentPage();
}

void CMSView::ShowFilters() {
    if (!_filtersPanel) return;
    // The panel and the back button take turns: one is hidden whenever the other is shown.
    if (_filtersPanel->IsVisible()) {
        _filtersPanel->Hide(nullptr, false);
        if (_backButton) _backButton->Show(nullptr, false);
    } else {
        _filtersPanel->Show(nullptr, false);
        if (_backButton) _backButton->Hide(nullptr, false);
    }
}

void CMSView::ShowPopup() {
    if (MainUI* ui = MainUI::Instance()) ui->ShowMenuPopup(_backButton ? &_backButton->rectTransform() : nullptr);
}

void CMSView::Input_OnEscapePressed() {
    // Escape is ignored unless this view has the focus, so another screen on top keeps the key to
    // itself.
    if (UIMasterController::Instance().HasFocus<CMSView>()) ShowDebugView();
}
