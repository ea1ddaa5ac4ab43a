#pragma once
// Keep layout sizes in step with texts whose size changes: a relay that tells when its rectangle
// changed, a listener that takes the relay's size (plus padding), and a propagator that hands its
// own layout sizes up to its parent's layout element.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"

namespace Rv {
class LayoutElement;
class RectTransform;
}  // namespace Rv

class RectTransformDimensionEvents : public Rv::Component {
public:
    Rv::Event<Rv::RectTransform&> onRectTransformDimensionsChange;

    [[nodiscard]] Rv::RectTransform* Rect() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Rv::Rect _rect{};
};

class RectTransformDimensionEventsListener : public Rv::Component {
public:
    Rv::Ref<RectTransformDimensionEvents> _targetDimensionEvents;
    glm::vec2 _padding{0.0f};

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnDimensionsChange(Rv::RectTransform& target);

    Rv::Ref<Rv::RectTransform> _rectTransform;
    Rv::Ref<Rv::LayoutElement> _layoutElement;
    Rv::ScopedConnection _connection;
};

class LayoutElementSizePropagator : public Rv::Component {
public:
    bool _propagateWidth = false;
    bool _propagateHeight = true;
    float _minHeight = 0.0f;
    float _minWidth = 0.0f;

    void Propagate();

protected:
    void OnEnable() override;
    void Update() override;
    void OnRectTransformDimensionsChange() override;

private:
    Rv::Ref<Rv::LayoutElement> _thisLayout;
    Rv::Ref<Rv::RectTransform> _rectTransform;
    float _minHeightCache = -1.0f;
    glm::vec2 _lastSize{-1.0f};
};
