#pragma once
// A texture drawn into the rectangle, by name or path, through a UV window.
#include <string>

#include <glm/glm.hpp>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace Rv {

class RawImage final : public Graphic {
public:
    /// Texture name or resource path (render textures by name); empty draws a flat colour.
    std::string texture;
    glm::vec2 textureSize{0.0f};  ///< pixels, when known
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Rv
