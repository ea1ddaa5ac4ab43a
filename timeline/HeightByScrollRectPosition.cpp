/*
 * While enabled, follows a scroll view and turns its content's vertical position into a layout
 * element's minimum height, going from one height to another between two positions.
 */
#include "timeline/HeightByScrollRectPosition.h"

#include "engine/math/Math.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controllers/UIMasterController.h"

void HeightByScrollRectPosition::Initialize(Rv::ScrollRect* scrollView) {
    _scrollRect = Rv::Ref<Rv::ScrollRect>(scrollView);
    // An OnEnable that ran before the scroll view was known subscribed to nothing, so it is run
    // again here.
    if (IsActiveAndEnabled()) OnEnable();
}

void HeightByScrollRectPosition::OnEnable() {
    _connection.Disconnect();
    if (_scrollRect) _connection = _scrollRect->onValueChanged.Subscribe([this](glm::vec2) { OnScroll(); }, *this);
}

void HeightByScrollRectPosition::OnDisable() { _connection.Disconnect(); }

void HeightByScrollRectPosition::OnScroll() {
    if (!_scrollRect || !_scrollRect->content || !_layoutElement) return;
    const float s = UIMasterController::ScaleFactorY();
    // With start 0, finish 200, heights 100 to 300 and scale 1, position 50 gives t 0.25 and
    // height 150.
    const float t = Rv::InverseLerp(_startAt * s, _finishAt * s, _scrollRect->content->AnchoredPosition().y);
    const float h = Rv::Lerp(_fromHeight * s, _toHeight * s, t);
    if (_layoutElement->minHeight != h) _layoutElement->minHeight = h;
}
