/*
 * Lights one mark for the scroll view's vertical position. OnEnable subscribes to the target's
 * value changes and OnDisable drops the connection; each change is turned into an index, and each
 * image and its background is then set to match.
 */
#include "timeline/VizireZivizezoUIScrollbarStatus.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "ui/views/UIElement.h"
#include "ui/widgets/UIImage.h"

int VizireZivizezoUIScrollbarStatus::ActiveIndex(float v, int n) noexcept {
    if (n <= 0) return 0;
    // Position 1 is the first mark and 0 the last: with n = 5, v = 0.5 gives ceil(1.5) = 2. At v =
    // 1 the result is -1, which the clamp lifts to 0.
    const float raw = std::ceil((1.0f - v) * static_cast<float>(n) - 1.0f);
    return std::clamp(static_cast<int>(raw), 0, n - 1);
}

void VizireZivizezoUIScrollbarStatus::OnEnable() {
    if (_target)
        _connection = _target->onValueChanged.Subscribe([this](glm::vec2 p) { OnScrollValueChanged(p); }, *this);
}

void VizireZivizezoUIScrollbarStatus::OnDisable() { _connection.Disconnect(); }

void VizireZivizezoUIScrollbarStatus::OnScrollValueChanged(glm::vec2 p) {
    const int n = static_cast<int>(_activeImages.size());
    const int active = ActiveIndex(p.y, n);
    for (int i = 0; i < n; ++i) {
        const auto idx = static_cast<size_t>(i);
        if (UIElement* image = _activeImages[idx].Get()) {
            if (i == active)
                image->Show();
            else
                image->Hide();
        }
        if (idx < _backgroundImages.size())
            if (UIImage* bg = _backgroundImages[idx].Get()) bg->SetImageColor(i == active ? _activeBgColor : _defaultBgColor);
    }
}
