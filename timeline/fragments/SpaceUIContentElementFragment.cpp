/*
 * Reserves vertical room by setting the layout element's minimum and preferred height to the same
 * value; without a layout element nothing is sized.
 */
#include "timeline/fragments/SpaceUIContentElementFragment.h"

#include "engine/ui/LayoutElement.h"

void SpaceUIContentElementFragment::Show(UICMSElement* parent, float height) {
    UIContentElementFragment::Show(parent);
    if (Rv::LayoutElement* layout = LayoutElementComp()) {
        layout->minHeight = height;
        layout->preferredHeight = height;
    }
}
