#pragma once
// Keeps the UI drag threshold's physical size on dense screens.
#include "engine/core/Component.h"

/// Applies the threshold on its first frame, silently.
class DragThresholdUtil final : public Rv::Component {
protected:
    void Start() override;
};

namespace Tenvar::UI {

/// Applies the threshold on creation and logs "Drag threshold {0}".
class DragThresholdUtil final : public Rv::Component {
protected:
    void Awake() override;
};

/// max(t, whole part of dpi x t / 160); a screen reporting 0 dpi keeps t.
[[nodiscard]] int ScaledDragThreshold(int threshold, float dpi) noexcept;

}  // namespace Tenvar::UI
