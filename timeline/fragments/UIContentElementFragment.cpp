/*
 * Gives page fragments their common life cycle: Show links a fragment to its parent and sets its
 * width, and Cache releases its children and returns it to the pool. Callers pair hiding and
 * pooling through HideAndCache, which also runs down the tree of children.
 */
#include "timeline/fragments/UIContentElementFragment.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "timeline/UICMSElement.h"
#include "ui/controllers/UIMasterController.h"

void UIContentElementFragment::Initialize() {
    UIAnimatedElement::Initialize();
    _layoutElement = Rv::Ref<Rv::LayoutElement>(GetGameObject().GetComponent<Rv::LayoutElement>());
}

void UIContentElementFragment::Show(UICMSElement* parent) {
    UIAnimatedElement::Show(nullptr, false);
    _parentElement = Rv::Ref<UICMSElement>(parent);
    // The parent's width takes precedence over the screen's when both flags are set.
    if (_inheritParentWidth && parent)
        rectTransform().SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Horizontal,
                                                  parent->rectTransform().GetRect().width);
    else if (_inheritScreenWidth)
        rectTransform().SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Horizontal,
                                                  UIMasterController::ScaledScreenWidth());
}

void UIContentElementFragment::HideAndCache() {
    // Hide comes first, since Cache clears the parent link and gives the object back.
    Hide(nullptr, true);
    Cache();
}

void UIContentElementFragment::RemoveAllFragments() {
    // Swapped out first: a child's cache must not see a half-cleared list.
    auto fragments = std::move(_fragments);
    _fragments.clear();
    for (auto& f : fragments)
        if (f) f->HideAndCache();
}

void UIContentElementFragment::Cache() {
    RemoveAllFragments();
    FilterMask = 0;
    _parentElement.Reset();
    // Kept last: once pooled, the fragment can be handed out again, so its state must already be
    // cleared.
    ReturnToUIPool(*this, *this);
}
