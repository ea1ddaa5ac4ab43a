#pragma once
// A scroll view: the content rectangle moves inside the viewport when dragged, keeps moving with
// inertia after release, and (elastic) springs back or (clamped) stops at the edges.
// Movement runs in LateUpdate with the unscaled frame time, so it continues while paused;
// `onValueChanged` is raised there whenever the content or the bounds moved.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace Rv {

class RectTransform;

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    /// The visible area; empty: this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds-scale of the spring back from beyond an edge.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the speed kept after one second.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Event<glm::vec2> onValueChanged;

    [[nodiscard]] glm::vec2 Velocity() const noexcept { return _velocity; }
    void SetVelocity(glm::vec2 v) noexcept { _velocity = v; }
    void StopMovement() noexcept { _velocity = glm::vec2(0.0f); }
    [[nodiscard]] bool IsDragging() const noexcept { return _dragging; }

    /// 0 at the left / bottom, 1 at the right / top.
    [[nodiscard]] glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);
    [[nodiscard]] float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    [[nodiscard]] float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        [[nodiscard]] glm::vec2 Size() const noexcept { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };

    [[nodiscard]] RectTransform& ViewRect() const;
    void UpdateBounds();
    /// How far the content must move to be back inside the view after moving by `delta`.
    [[nodiscard]] glm::vec2 CalculateOffset(glm::vec2 delta) const noexcept;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    [[nodiscard]] static float RubberDelta(float overStretching, float viewSize) noexcept;

    Bounds _contentBounds, _viewBounds, _prevContentBounds, _prevViewBounds;
    glm::vec2 _velocity{0.0f};
    glm::vec2 _pointerStartLocalCursor{0.0f};
    glm::vec2 _contentStartPosition{0.0f};
    glm::vec2 _prevPosition{0.0f};
    bool _dragging = false;
    bool _scrolling = false;
    bool _hasPrevData = false;
};

std::string_view EnumName(ScrollRect::MovementType m) noexcept;

}  // namespace Rv
