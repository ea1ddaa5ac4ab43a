#pragma once
// A screen that lists the catalogue's current page: the items it shows, refreshing them (all
// hidden, then the current page loaded again) and the way back up the catalogue. The timeline
// view and the developer's list differ only in what they load and in their buttons.
#include <memory>

#include "core/pools/PoolTemplates.h"
#include "timeline/IListController.h"
#include "timeline/ListItems.h"
#include "ui/views/UIView.h"

namespace Rv {
class RectTransform;
}
namespace Tenvar {
class ContentManager;
struct CMSPage;
}  // namespace Tenvar

class CMSListView : public UIView, public IListController {
public:
    using UIView::Hide;
    using UIView::Show;

    // Scene data.
    std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> _timelinePageTemplate;  ///< for category pages
    Rv::Ref<Rv::RectTransform> _contentTransform;  ///< where the items go; none: under this view

    /// Every item goes back to the pool, then the view hides.
    void Hide(Action completeCallback, bool skipAnimation) override;
    void RefreshList() override;
    void RemoveListItem(UICMSElement& item) override;
    void HideList() override { Hide(nullptr, false); }
    /// Back: one step up the catalogue's history, or the main menu's debug view at the root.
    void ShowDebugView();

    [[nodiscard]] const Timeline::ListItems& ListItemsShown() const noexcept { return _listItems; }

protected:
    /// Lists the catalogue's current page, when this screen shows that kind of page.
    virtual void LoadCurrentElement() = 0;
    /// Spawns `tmpl` for `page` under the content transform and makes `page` the current one.
    void ShowPage(const Tenvar::PoolSystem::PoolTemplate* tmpl, const Tenvar::CMSPage& page,
                  Tenvar::ContentManager& content);

    Timeline::ListItems _listItems;
};
