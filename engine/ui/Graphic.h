#pragma once
// Base of everything a canvas draws. The desktop backend reads these fields to draw; the event
// system hit-tests them.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Rv {

class Canvas;
class Material;
class RectTransform;

class Graphic : public Component {
public:
    Color color = ColorWhite;
    /// Whether pointer raycasts can hit this graphic.
    bool raycastTarget = true;
    /// Name of the material to draw with; empty for the default UI material.
    std::string material;
    /// The material itself, when the drawing reads its values (a video's picture as its main
    /// texture); null for the default UI material.
    std::shared_ptr<const Material> drawMaterial;

    [[nodiscard]] RectTransform& GetRectTransform() const;
    /// The nearest enabled canvas at or above this object.
    [[nodiscard]] Canvas* GetCanvas() const noexcept;
    /// Whether the screen point falls on the graphic (its rectangle, by default).
    [[nodiscard]] virtual bool Raycast(glm::vec2 screenPoint) const;

protected:
    void Awake() override;
};

}  // namespace Rv
