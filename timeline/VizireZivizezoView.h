#pragma once
// The main menu's timeline screen: the filter tabs, the menu button and one timeline page built
// from the catalogue's current page.
#include <memory>

#include "core/pools/PoolTemplates.h"
#include "timeline/IListController.h"
#include "timeline/ListItems.h"
#include "ui/views/UIView.h"

namespace Rv {
class RectTransform;
class ScrollRect;
}
class TimelineTagsFilter;
class UIButton;

class VizireZivizezoView : public UIView, public IListController {
public:
    using UIView::Hide;
    using UIView::Show;

    // Scene data.
    Rv::Ref<TimelineTagsFilter> _filtersPanel;
    Rv::Ref<UIButton> _menuButton;
    std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> _timelinePageTemplate;
    Rv::Ref<Rv::RectTransform> _contentTransform;
    Rv::Ref<Rv::ScrollRect> _scrollArea;

    void Show(Action completeCallback, bool skipAnimation) override;
    void Hide(Action completeCallback, bool skipAnimation) override;
    void RefreshList() override;
    void RemoveListItem(UICMSElement& item) override;
    void HideList() override { Hide(nullptr, false); }
    [[nodiscard]] Rv::ScrollRect* ScrollArea() const override { return _scrollArea.Get(); }
    void ShowMenuPopup();
    void ShowDebugView();
    void Input_OnEscapePressed() override;

    [[nodiscard]] const Timeline::ListItems& ListItemsShown() const noexcept { return _listItems; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadCurrentElement();
    void ShowContentMissing();

    Timeline::ListItems _listItems;
    Rv::ScopedConnection _menuConnection;
};
