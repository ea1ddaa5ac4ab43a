#pragma once
// A screen that lists content elements: the timeline view, the page popup, the debug list.
namespace Rv {
class ScrollRect;
}
class UICMSElement;

class IListController {
public:
    virtual ~IListController() = default;
    virtual void RefreshList() = 0;
    virtual void RemoveListItem(UICMSElement& item) = 0;
    virtual void HideList() = 0;
    /// The screen's scroll view, or nullptr.
    [[nodiscard]] virtual Rv::ScrollRect* ScrollArea() const = 0;
};
