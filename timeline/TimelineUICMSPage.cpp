/*
 * Builds a page's fragments from the pages of its category, grouped by date, and passes filter
 * mask changes on to the date containers. The mask subscription is made in Show and dropped in
 * Hide.
 */
#include "timeline/TimelineUICMSPage.h"

#include "core/app/AppManager.h"
#include "services/content/ContentManager.h"
#include "timeline/fragments/ThumbnailUICMSFragment.h"
#include "timeline/fragments/TextUIContentElementFragment.h"
#include "timeline/fragments/TimelineDateContainerUICMSFragment.h"

using Tenvar::Engine::AppManager;

void TimelineUICMSPage::Show(const Tenvar::CMSPage* content, IListController* owner, Action completeCallback,
                             bool skipAnimation) {
    // BuildFragments compares against this, so a leftover date could suppress the first heading on
    // the next showing.
    _lastDate.clear();
    UICMSPage::Show(content, owner, std::move(completeCallback), skipAnimation);
    if (auto* manager = AppManager::Content())
        _filterConnection = manager->onTimelineFilterMaskChange.Subscribe([this](int mask) { ApplyFilter(mask); }, *this);
}

void TimelineUICMSPage::Hide(Action completeCallback, bool skipAnimation) {
    _filterConnection.Disconnect();
    UICMSPage::Hide(std::move(completeCallback), skipAnimation);
}

void TimelineUICMSPage::BuildFragments() {
    const auto* manager = AppManager::Content();
    // Stays null for a missing item, a negative category id or no manager; only the base fragments
    // are then built.
    const Tenvar::CMSCategory* category =
        _contentItem && manager && _contentItem->categoryID >= 0 ? manager->GetCategory(_contentItem->categoryID) : nullptr;
    if (category) {
        const Rv::Ref<TimelineUICMSPage> self(this);
        auto click = [self](const Tenvar::CMSPage* e, Rv::RectTransform* rect) {
            if (self) self->ThumbnailClick(e, rect);
        };
        for (const int id : category->pagesIDs) {
            const Tenvar::CMSPage* page = manager->GetPage(id);
            if (!page) continue;
            // Only a change of date opens a group: dates A, A, B give two headings and two
            // containers. Pages of one date must be adjacent, since A, B, A would open A twice.
            if (!page->date.empty() && page->date != _lastDate) {
                if (auto* text = AddFragment<TextUIContentElementFragment>()) text->Show(this, page->date);
                _lastDate = page->date;
                if (auto* container = AddFragment<TimelineDateContainerUICMSFragment>())
                    container->Show(this, page->date, category->pagesIDs, click);
            } else if (page->date.empty()) {
                // An undated page gets its own thumbnail, with no rect to pass on click, and
                // leaves _lastDate untouched.
                if (auto* thumb = AddFragment<ThumbnailUICMSFragment>())
                    thumb->Show(
                        this, [click, page] { click(page, nullptr); }, page->name, std::nullopt);
            }
        }
    }
    UICMSPage::BuildFragments();
}

void TimelineUICMSPage::ApplyFilter(int mask) {
    // Headings and undated thumbnails fail the cast and ignore the mask.
    for (auto& f : _fragments)
        if (auto* container = dynamic_cast<TimelineDateContainerUICMSFragment*>(f.Get())) container->ApplyFilter(mask);
}
