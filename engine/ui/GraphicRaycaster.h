#pragma once
// Hit-tests the graphics of its canvas (not those of nested canvases, which need their own).
// Screen-space canvases only: a world-space canvas needs a camera ray and is skipped.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace Rv {

class Canvas;

class GraphicRaycaster final : public Component {
public:
    /// Graphics turned to face away from the screen are not hit.
    bool ignoreReversedGraphics = true;

    /// Appends the hits under `screenPoint`, in no particular order.
    void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;
    [[nodiscard]] Canvas* GetCanvas() const noexcept;
    /// The enabled raycasters, in the order they were enabled.
    [[nodiscard]] static std::vector<GraphicRaycaster*> EnabledRaycasters();
    /// The same into `out` (cleared first), for callers that keep a buffer.
    static void EnabledRaycasters(std::vector<GraphicRaycaster*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Rv
