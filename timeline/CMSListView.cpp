/*
 * Keeps the list of spawned page items in step with the catalogue's current page. Going back or
 * refreshing removes the shown items first and calls the subclass's LoadCurrentElement from the
 * removal's callback, so old and new items don't share the list.
 */
#include "timeline/CMSListView.h"

#include "core/app/AppManager.h"
#include "engine/ui/RectTransform.h"
#include "services/content/ContentManager.h"
#include "ui/controllers/MainUI.h"

using Tenvar::Engine::AppManager;

void CMSListView::Hide(Action completeCallback, bool skipAnimation) {
    // The items get no callback of their own; completeCallback belongs to the view's hide alone.
    Timeline::RemoveAllItems(_listItems, nullptr, skipAnimation);
    UIView::Hide(std::move(completeCallback), skipAnimation);
}

void CMSListView::RefreshList() {
    if (_listItems.empty()) {
        LoadCurrentElement();
        return;
    }
    // The removal may finish after this view is gone, so the callback tests the Ref before
    // loading.
    const Rv::Ref<CMSListView> self(this);
    Timeline::RemoveAllItems(_listItems, [self] {
        if (self) self->LoadCurrentElement();
    });
}

void CMSListView::RemoveListItem(UICMSElement& item) { Timeline::RemoveListItem(_listItems, item); }

void CMSListView::ShowDebugView() {
    auto* content = AppManager::Content();
    if (content && content->GetPreviousElement()) {
        RefreshList();
        return;
    }
    if (MainUI* ui = MainUI::Instance())
        if (ui->_debugView) ui->_debugView->Show();
}

void CMSListView::ShowPage(const Tenvar::PoolSystem::PoolTemplate* tmpl, const Tenvar::CMSPage& page,
                           Tenvar::ContentManager& content) {
    // Without a content transform the items go directly under this view.
    Rv::Transform& parent = _contentTransform ? _contentTransform->GetTransform() : GetTransform();
    if (UICMSElement* item = Timeline::SpawnListItem(tmpl, parent, page, *this)) _listItems.emplace_back(item);
    content.SetCurrentPage(page);
}
