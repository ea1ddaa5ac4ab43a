/*
 * Declares a container that copies its date and page ids on Show and gives them up in Cache.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "services/content/CMSData.h"
#include "timeline/fragments/UIContentElementFragment.h"

namespace Rv {
class RectTransform;
}

/// The pages of one date, as thumbnail buttons, on the date-grouped timeline.
class TimelineDateContainerUICMSFragment : public UIContentElementFragment {
public:
    using UIContentElementFragment::Show;
    using ClickCallback = std::function<void(const Tenvar::CMSPage*, Rv::RectTransform*)>;

    void Show(UICMSElement* parent, const std::string& date, const std::vector<int>& pagesIDs,
              ClickCallback clickCallback);
    // Only toggles the spawned thumbnails' active state, so a later mask can bring a hidden one
    // back. It has no effect before Show.
    void ApplyFilter(int mask);
    void Cache() override;

private:
    std::string _date;
    std::vector<int> _pagesIDs;
    ClickCallback _clickCallback;
};
