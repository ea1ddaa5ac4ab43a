/*
 * Gives an element a height through its layout component and its rectangle; either pointer may be
 * null and is skipped.
 */
#include "ui/animators/UIAnimation.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

void UIAnimation::ApplyHeight(Rv::RectTransform* rect, Rv::LayoutElement* layout, float height) {
    if (layout) layout->minHeight = height;
    if (rect) rect->SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical, height);
}
