#pragma once
// What the event system knows about one pointer (a finger; the mouse is finger 0), handed to the
// handlers. Handlers may read and change it during the call; do not keep a reference past it.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Rv {

struct RaycastResult {
    Ref<GameObject> gameObject;  ///< the graphic's object; empty when nothing was hit
    glm::vec2 screenPosition{0.0f};
    int sortingOrder = 0;
    int depth = 0;  ///< draw order within its canvas (later draws on top)
    [[nodiscard]] bool IsValid() const noexcept { return static_cast<bool>(gameObject); }
};

enum class InputButton { Left, Right, Middle };
std::string_view EnumName(InputButton b) noexcept;

class PointerEventData {
public:
    int pointerId = 0;
    glm::vec2 position{0.0f};       ///< pixels, origin bottom-left
    glm::vec2 delta{0.0f};          ///< since the previous frame
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    RaycastResult pointerPressRaycast;
    RaycastResult pointerCurrentRaycast;
    bool dragging = false;
    /// Dragging starts only past the event system's threshold; a handler may clear it at the
    /// potential-drag notification (sliders do).
    bool useDragThreshold = true;
    bool eligibleForClick = false;
    Ref<GameObject> pointerEnter;     ///< the object under the pointer
    Ref<GameObject> pointerPress;     ///< the handler that took the press
    Ref<GameObject> rawPointerPress;  ///< the object hit at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;      ///< the handler that receives the drag
    std::vector<Ref<GameObject>> hovered;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    double clickTime = -1.0;  ///< unscaled time of the last press

    [[nodiscard]] bool IsPointerMoving() const noexcept { return glm::dot(delta, delta) > 0.0f; }
    [[nodiscard]] bool IsScrolling() const noexcept { return glm::dot(scrollDelta, scrollDelta) > 0.0f; }
};

}  // namespace Rv
