#pragma once
#include "timeline/fragments/UIContentElementFragment.h"

/// Empty vertical room of a given height.
class SpaceUIContentElementFragment : public UIContentElementFragment {
public:
    using UIContentElementFragment::Show;
    void Show(UICMSElement* parent, float height);
};
