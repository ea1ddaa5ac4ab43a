#pragma once
#include <string>

#include "timeline/UICMSPage.h"

/// A page that lists a category's pages; the generic form groups them by date.
class TimelineUICMSPage : public UICMSPage {
public:
    using UICMSPage::Hide;
    using UICMSPage::Show;

    void Show(const Tenvar::CMSPage* content, IListController* owner, Action completeCallback,
              bool skipAnimation) override;
    void Hide(Action completeCallback, bool skipAnimation) override;
    void BuildFragments() override;
    virtual void ApplyFilter(int mask);

protected:
    std::string _lastDate;

private:
    Rv::ScopedConnection _filterConnection;
};
