#pragma once
// The main menu's timeline screen: the filter tabs, the menu button and one timeline page built
// from the catalogue's current page.
#include "timeline/CMSListView.h"

namespace Rv {
class ScrollRect;
}
class TimelineTagsFilter;
class UIButton;

class VizireZivizezoView : public CMSListView {
public:
    using CMSListView::Hide;
    using UIView::Show;

    // Scene data.
    Rv::Ref<TimelineTagsFilter> _filtersPanel;
    Rv::Ref<UIButton> _menuButton;
    Rv::Ref<Rv::ScrollRect> _scrollArea;

    void Show(Action completeCallback, bool skipAnimation) override;
    [[nodiscard]] Rv::ScrollRect* ScrollArea() const override { return _scrollArea.Get(); }
    void ShowMenuPopup();
    void Input_OnEscapePressed() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Only a category's page: the timeline lists pages, it does not show one.
    void LoadCurrentElement() override;

private:
    void ShowContentMissing();

    Rv::ScopedConnection _menuConnection;
};
