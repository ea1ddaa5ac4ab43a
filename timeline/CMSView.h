#pragma once
// The developer's list screen: the catalogue's current page as a plain page or a timeline page,
// with a back button, a menu panel and the filter tabs.
#include <memory>

#include "core/pools/PoolTemplates.h"
#include "timeline/IListController.h"
#include "timeline/ListItems.h"
#include "ui/views/UIView.h"

namespace Rv {
class RectTransform;
}
class TimelineTagsFilter;
class UIButton;

class CMSView : public UIView, public IListController {
public:
    using UIView::Hide;
    using UIView::Show;

    // Scene data.
    Rv::Ref<UIAnimatedElement> _scrollPanel;
    Rv::Ref<UIAnimatedElement> _menuPanel;
    Rv::Ref<TimelineTagsFilter> _filtersPanel;
    Rv::Ref<UIButton> _backButton;
    Rv::Ref<UIButton> _filtersButton;
    std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> _timelinePageTemplate;  ///< for category pages
    std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> _pageTemplate;          ///< for plain pages
    Rv::Ref<Rv::RectTransform> _contentTransform;

    void Show(Action completeCallback, bool skipAnimation) override;
    void Hide(Action completeCallback, bool skipAnimation) override;
    void RefreshList() override;
    void RemoveListItem(UICMSElement& item) override;
    void HideList() override { Hide(nullptr, false); }
    /// The debug list scrolls inside its pages, so it offers no scroll view of its own.
    [[nodiscard]] Rv::ScrollRect* ScrollArea() const override { return nullptr; }
    /// Back: one step up the catalogue's history, or the main menu's debug view at the root.
    void ShowDebugView();
    void ShowMenu();
    void ShowFilters();
    void ShowPopup();
    void Input_OnEscapePressed() override;

    [[nodiscard]] const Timeline::ListItems& ListItemsShown() const noexcept { return _listItems; }

protected:
    void Awake() override;

private:
    void LoadCurrentElement();

    Timeline::ListItems _listItems;
    Rv::ScopedConnection _backConnection;
    Rv::ScopedConnection _filtersConnection;
};
