#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Rv {
class LayoutElement;
class ScrollRect;
}

/// Changes an element's minimum height with the vertical position of a scroll view's content.
class HeightByScrollRectPosition : public Rv::Component {
public:
    // Scene data, in UI reference units.
    float _fromHeight = 0.0f;
    float _toHeight = 0.0f;
    float _startAt = 0.0f;
    float _finishAt = 0.0f;
    Rv::Ref<Rv::LayoutElement> _layoutElement;

    void Initialize(Rv::ScrollRect* scrollView);
    void SetFromHeight(float h) noexcept { _fromHeight = h; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScroll();

    Rv::Ref<Rv::ScrollRect> _scrollRect;
    Rv::ScopedConnection _connection;
};
