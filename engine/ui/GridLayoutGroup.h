#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a corner.
#include <glm/glm.hpp>

#include "engine/ui/LayoutGroup.h"

namespace Rv {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  ///< at least 1

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void AddLayoutInputs(LayoutDigest& digest) const override;

private:
    [[nodiscard]] int ConstraintCount() const noexcept { return constraintCount < 1 ? 1 : constraintCount; }
    /// Cells that fit along `axis` in `space` (at least 1).
    [[nodiscard]] int CellsFitting(int axis, float space) const noexcept;
};

}  // namespace Rv
