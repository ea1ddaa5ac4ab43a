#pragma once
// The developer's list screen: the catalogue's current page as a plain page or a timeline page,
// with a back button, a menu panel and the filter tabs.
#include <memory>

#include "core/pools/PoolTemplates.h"
#include "timeline/CMSListView.h"

class TimelineTagsFilter;
class UIButton;

class CMSView : public CMSListView {
public:
    using CMSListView::Hide;
    using UIView::Show;

    // Scene data.
    Rv::Ref<UIAnimatedElement> _scrollPanel;
    Rv::Ref<UIAnimatedElement> _menuPanel;
    Rv::Ref<TimelineTagsFilter> _filtersPanel;
    Rv::Ref<UIButton> _backButton;
    Rv::Ref<UIButton> _filtersButton;
    std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> _pageTemplate;  ///< for plain pages

    void Show(Action completeCallback, bool skipAnimation) override;
    /// The debug list scrolls inside its pages, so it offers no scroll view of its own.
    [[nodiscard]] Rv::ScrollRect* ScrollArea() const override { return nullptr; }
    void ShowMenu();
    void ShowFilters();
    void ShowPopup();
    void Input_OnEscapePressed() override;

protected:
    void Awake() override;
    /// A plain page (no category) or a category's page, each from its template.
    void LoadCurrentElement() override;

private:
    Rv::ScopedConnection _backConnection;
    Rv::ScopedConnection _filtersConnection;
};
