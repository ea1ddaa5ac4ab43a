/*
 * Declares the panel's scene settings, its two states and the slide between them. Direction, side
 * and offset are combined into a travel distance in Awake, so changing them later does not
 * recompute it, while duration and curve are read as a slide runs.
 */
#pragma once
// A panel that slides out of view along one axis and back.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

namespace Rv {
class RectTransform;
}

namespace Tenvar::UI {

enum class CollapseDirection : int32_t { Horizontal = 0, Vertical = 1 };
enum class PanelPosition : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };
std::string_view EnumName(CollapseDirection d) noexcept;
std::string_view EnumName(PanelPosition p) noexcept;

class CollapsiblePanel : public Rv::Component {
public:
    using Action = std::function<void()>;

    // Scene data.
    CollapseDirection _direction = CollapseDirection::Vertical;
    // Must fit the direction: Top or Bottom for Vertical, Left or Right for Horizontal. A mismatch
    // is logged and the panel then cannot slide.
    PanelPosition _panelPosition = PanelPosition::Bottom;
    // Taken off the travel, so a larger offset leaves more of the panel's extent short of the full
    // slide.
    float _offset = 0.0f;
    // Seconds for one slide in either direction.
    float _duration = 0.3f;
    // The starting state; afterwards it holds the state being moved to, even while the slide is
    // still running.
    bool _isCollapsed = false;
    Rv::AnimationCurve _animationCurve = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    /// Expands; does nothing when already expanded.
    void Show(Action onDone = nullptr);
    /// Collapses; does nothing when already collapsed.
    void Hide(Action onDone = nullptr);
    [[nodiscard]] bool IsCollapsed() const noexcept { return _isCollapsed; }
    [[nodiscard]] bool IsValid() const noexcept { return _valid; }
    // Signed travel from the start to the collapsed place; zero until Awake has computed it.
    [[nodiscard]] float Distance() const noexcept { return _distance; }

protected:
    void Awake() override;

private:
    void Slide(Action onDone);
    void SetAxis(float value);
    // Static and given a Ref, so the coroutine can notice after a wait that the panel is gone.
    static Rv::Routine SlideRoutine(Rv::Ref<CollapsiblePanel> self, bool collapsing, Action onDone);

    Rv::Ref<Rv::RectTransform> _rectTransform;
    float _distance = 0.0f;
    float _startPosition = 0.0f;
    bool _valid = false;
    Rv::RoutineHandle _slideRoutine;
};

}  // namespace Tenvar::UI
