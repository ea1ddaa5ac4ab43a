/*
 * Moves a panel between its starting place and a collapsed place along one anchored coordinate.
 * Awake measures the panel and derives a signed travel; Show and Hide flip the state and start a
 * slide, whose coroutine writes start plus curve value times travel each frame. If direction and
 * side do not fit, the state still flips, but nothing moves and the completion callback is not
 * called.
 */
#include "ui/widgets/CollapsiblePanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Tenvar::UI {

std::string_view EnumName(CollapseDirection d) noexcept {
    switch (d) {
        case CollapseDirection::Horizontal:
            return "Horizontal";
        case CollapseDirection::Vertical:
            return "Vertical";
    }
    return {};
}

std::string_view EnumName(PanelPosition p) noexcept {
    switch (p) {
        case PanelPosition::Left:
            return "Left";
        case PanelPosition::Right:
            return "Right";
        case PanelPosition::Top:
            return "Top";
        case PanelPosition::Bottom:
            return "Bottom";
    }
    return {};
}

void CollapsiblePanel::Awake() {
    Rv::RectTransform& rt = Rv::RectTransform::Of(GetGameObject());
    _rectTransform = Rv::Ref<Rv::RectTransform>(&rt);
    // Measured once, so a later change of size or resting position does not alter the travel.
    const glm::vec2 size = rt.GetRect().Size();
    const glm::vec2 position = rt.AnchoredPosition();
    if (_direction == CollapseDirection::Vertical) {
        _startPosition = position.y;
        if (_panelPosition == PanelPosition::Bottom) {
            // The start cancels out of the collapsed place: height 200, start 10 and offset 20
            // give a travel of -190, which ends at y = -180, the offset minus the height.
            _distance = _offset - (size.y + _startPosition);
        } else if (_panelPosition == PanelPosition::Top) {
            // The sign is mirrored for the opposite side: the same numbers give 170 and end at y =
            // 180.
            _distance = size.y - _startPosition - _offset;
        } else {
            Rv::Debug::LogError(Rv::Str("For Vertical panel position can not be ", _panelPosition));
            return;
        }
    } else {
        _startPosition = position.x;
        if (_panelPosition == PanelPosition::Right) {
            _distance = size.x - _startPosition - _offset;
        } else if (_panelPosition == PanelPosition::Left) {
            _distance = _offset - (size.x + _startPosition);
        } else {
            Rv::Debug::LogError(Rv::Str("For Horizontal Panel position can not be ", _panelPosition));
            return;
        }
    }
    _valid = true;
    // A panel that begins collapsed is placed at once, and the position measured above remains its
    // expanded one.
    if (_isCollapsed) SetAxis(_startPosition + _distance);
}

void CollapsiblePanel::Show(Action onDone) {
    if (!_isCollapsed) return;
    _isCollapsed = false;
    Slide(std::move(onDone));
}

void CollapsiblePanel::Hide(Action onDone) {
    if (_isCollapsed) return;
    _isCollapsed = true;
    Slide(std::move(onDone));
}

void CollapsiblePanel::Slide(Action onDone) {
    if (!_valid) return;  // the position error was logged at creation
    // A replaced slide does not reach its end, so its callback is dropped without being called.
    if (_slideRoutine) StopRoutine(_slideRoutine);
    _slideRoutine =
        StartRoutine(SlideRoutine(Rv::Ref<CollapsiblePanel>(this), _isCollapsed, std::move(onDone)));
}

void CollapsiblePanel::SetAxis(float value) {
    if (!_rectTransform) return;
    glm::vec2 p = _rectTransform->AnchoredPosition();
    (_direction == CollapseDirection::Vertical ? p.y : p.x) = value;
    _rectTransform->SetAnchoredPosition(p);
}

Rv::Routine CollapsiblePanel::SlideRoutine(Rv::Ref<CollapsiblePanel> self, bool collapsing, Action onDone) {
    // This wait lets Slide store the routine handle before the body can finish and clear it, even
    // when the duration is zero.
    co_await Rv::WaitForNextFrame{};
    float elapsed = 0.0f;
    for (;;) {
        if (!self) co_return;
        const float duration = self->_duration;
        // A duration of zero or less goes straight to the end instead of dividing by it.
        const float p = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
        // Expanding reads the same curve backwards: at p = 0.25 it is evaluated at 0.75, so a
        // linear curve and a travel of -180 put the panel 135 units below its start.
        self->SetAxis(self->_animationCurve.Evaluate(collapsing ? p : 1.0f - p) * self->_distance +
                      self->_startPosition);
        if (p >= 1.0f) break;
        co_await Rv::WaitForNextFrame{};
        elapsed += Rv::Time::DeltaTime();
    }
    // Cleared before the callback runs, so a callback that starts another slide keeps the new
    // handle.
    self->_slideRoutine = {};
    if (onDone) onDone();
}

}  // namespace Tenvar::UI
