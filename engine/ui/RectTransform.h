#pragma once
// The rectangle of a UI object: anchors in the parent's rectangle, a pivot, and a position and
// size relative to the anchors. The object's Transform keeps the resulting local position, so
// rotation and scale still come from the Transform.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace Rv {

class Canvas;
class CanvasGroup;
class Graphic;
class ICanvasRaycastFilter;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    /// The object's rectangle, added when it has none.
    static RectTransform& Of(GameObject& object);
    /// The object's rectangle, or nullptr.
    [[nodiscard]] static RectTransform* Find(const GameObject& object) noexcept;
    ~RectTransform() override;
    /// The parent's rectangle, or nullptr at the top of a UI tree.
    [[nodiscard]] RectTransform* ParentRectTransform() const noexcept;

    [[nodiscard]] glm::vec2 AnchorMin() const noexcept { return _anchorMin; }
    [[nodiscard]] glm::vec2 AnchorMax() const noexcept { return _anchorMax; }
    [[nodiscard]] glm::vec2 Pivot() const noexcept { return _pivot; }
    [[nodiscard]] glm::vec2 SizeDelta() const noexcept { return _sizeDelta; }
    /// Pivot position relative to the anchor reference point (parent space).
    [[nodiscard]] glm::vec2 AnchoredPosition() const noexcept;
    /// Lower-left corner relative to the lower-left anchor.
    [[nodiscard]] glm::vec2 OffsetMin() const noexcept;
    /// Upper-right corner relative to the upper-right anchor.
    [[nodiscard]] glm::vec2 OffsetMax() const noexcept;

    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    /// Sizes one axis to `size` without moving the anchors (the pivot stays put).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one parent edge, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// The rectangle in this object's own space (the pivot at the origin).
    [[nodiscard]] Rect GetRect() const noexcept;
    /// Corners in own space: lower-left, upper-left, upper-right, lower-right.
    [[nodiscard]] std::array<glm::vec3, 4> GetLocalCorners() const noexcept;
    [[nodiscard]] std::array<glm::vec3, 4> GetWorldCorners() const noexcept;

    /// The layout components on this object, in component order (enabled or not); kept until a
    /// component is added or removed.
    template <class T>
    struct Part {
        Component* component;
        T* part;
    };
    [[nodiscard]] const std::vector<Part<ILayoutElement>>& LayoutElements() const;
    /// Self controllers (fitters) first, then the others (groups).
    [[nodiscard]] const std::vector<Part<ILayoutController>>& LayoutControllers() const;
    [[nodiscard]] const std::vector<Part<ILayoutIgnorer>>& LayoutIgnorers() const;
    /// The same for what pointer raycasts ask of an object (destroyed ones included: check
    /// DestroyRequested()).
    [[nodiscard]] const std::vector<Graphic*>& Graphics() const;
    [[nodiscard]] const std::vector<Part<ICanvasRaycastFilter>>& RaycastFilters() const;
    [[nodiscard]] const std::vector<CanvasGroup*>& CanvasGroups() const;
    [[nodiscard]] const std::vector<Canvas*>& Canvases() const;

    /// Whether this rectangle or something below it changed since the layout last ran here.
    [[nodiscard]] bool LayoutDirty() const noexcept { return _layoutDirty; }
    /// Marks the object's rectangle and every rectangle above it for the next layout pass.
    static void MarkLayoutDirty(GameObject& object) noexcept;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnTransformChildrenChanged() override;

private:
    friend class LayoutRebuilder;
    // Layout passes running now: while one runs, marks climb all the way up.
    static inline int s_layoutPasses = 0;

    struct Values {
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };
    /// Sets the values (after a Pull); nothing happens when none of them changes.
    void Apply(const Values& v);
    [[nodiscard]] Values Current() const noexcept {
        return {_anchorMin, _anchorMax, _pivot, _sizeDelta, _anchoredPosition};
    }
    void RefreshParts() const;
    [[nodiscard]] bool HasLayoutControllers() const { return !LayoutControllers().empty(); }

    [[nodiscard]] Rect ParentRect() const noexcept;
    [[nodiscard]] glm::vec2 AnchorReference() const noexcept;
    /// Picks up a local position written to the Transform directly since the last push.
    void Pull() const noexcept;
    /// Writes the local position for the current parent rectangle.
    void Push();
    /// After a change: repositions this rectangle and its children and reports size changes.
    void Changed();
    [[nodiscard]] Rect ComputeRect() const noexcept;
    void NotifyIfResized();

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
    mutable glm::vec2 _anchoredPosition{0.0f};
    mutable glm::vec2 _lastAnchorRef{0.0f};  // anchor reference used by the last push
    mutable glm::vec2 _lastWritten{0.0f};    // local position xy written by the last push
    bool _pushed = false;
    glm::vec2 _notifiedSize{-1.0f};
    // The rectangle, kept until this one or a parent changes (Changed() reaches every rectangle
    // below) or a rectangle appears or goes somewhere (the epoch).
    mutable Rect _rect{};
    mutable bool _rectValid = false;
    mutable uint32_t _rectEpoch = 0;
    bool _layoutDirty = false;
    mutable uint32_t _partsVersion = UINT32_MAX;
    mutable std::vector<Part<ILayoutElement>> _elements;
    mutable std::vector<Part<ILayoutController>> _controllers;
    mutable std::vector<Part<ILayoutIgnorer>> _ignorers;
    mutable std::vector<Graphic*> _graphics;
    mutable std::vector<Part<ICanvasRaycastFilter>> _filters;
    mutable std::vector<CanvasGroup*> _groups;
    mutable std::vector<Canvas*> _canvases;
};

std::string_view EnumName(RectTransform::Axis a) noexcept;
std::string_view EnumName(RectTransform::Edge e) noexcept;

}  // namespace Rv
