/*
 * Spawns a thumbnail button for each listed page that belongs to one date, and hides or shows them
 * by tag mask. Clicks go through this container's own callback, so clearing it in Cache silences
 * the thumbnails too.
 */
#include "timeline/fragments/TimelineDateContainerUICMSFragment.h"

#include "core/app/AppManager.h"
#include "engine/core/Strings.h"
#include "services/content/ContentManager.h"
#include "timeline/fragments/ThumbnailUICMSFragment.h"

void TimelineDateContainerUICMSFragment::Show(UICMSElement* parent, const std::string& date,
                                              const std::vector<int>& pagesIDs, ClickCallback clickCallback) {
    UIContentElementFragment::Show(parent);
    _date = date;
    _pagesIDs = pagesIDs;
    _clickCallback = std::move(clickCallback);
    const auto* content = Tenvar::Engine::AppManager::Content();
    if (!content) return;
    for (const int id : _pagesIDs) {
        const Tenvar::CMSPage* page = content->GetPage(id);
        // Ids without a page and pages of other dates are skipped, so the caller may pass a wider
        // list.
        if (!page || page->date != _date) continue;
        auto* thumb = Timeline::SpawnFragment<ThumbnailUICMSFragment>(GetTransform());
        if (!thumb) return;
        const Rv::Ref<TimelineDateContainerUICMSFragment> self(this);
        const Rv::Ref<ThumbnailUICMSFragment> thumbRef(thumb);
        thumb->Show(
            parent,
            [self, thumbRef, page] {
                // The page is held as a plain pointer, so the catalogue must keep it alive while
                // the thumbnail can be clicked.
                if (self && self->_clickCallback) self->_clickCallback(page, thumbRef ? &thumbRef->rectTransform() : nullptr);
            },
            page->name, std::nullopt);
        thumb->FilterMask = page->TagsMask();
        _fragments.emplace_back(thumb);
    }
}

void TimelineDateContainerUICMSFragment::ApplyFilter(int mask) {
    for (auto& f : _fragments) {
        if (!f) continue;
        // One shared tag bit is enough: mask 6 against tags 3 leaves 2 and shows the page, while
        // mask 4 leaves 0 and hides it. A mask of 0 hides them all.
        if ((mask & f->FilterMask) <= 0) {
            f->GetGameObject().SetActive(false);
        } else {
            f->GetGameObject().SetActive(true);
            Rv::Debug::Log(Rv::Str("f.FilterMask ", f->FilterMask, " ", mask, " show ", GetGameObject().Name()));
        }
    }
}

void TimelineDateContainerUICMSFragment::Cache() {
    _clickCallback = nullptr;
    _pagesIDs.clear();
    _date.clear();
    UIContentElementFragment::Cache();
}
