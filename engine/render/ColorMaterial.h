#pragma once
// A plain material of one colour under a name: how scenes built from primitives colour their parts.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace Rv {

/// A "Standard" material named `name` whose "_Color" is `color`.
[[nodiscard]] inline std::shared_ptr<Material> ColorMaterial(std::string name, const Color& color) {
    auto material = std::make_shared<Material>("Standard");
    material->name = std::move(name);
    material->SetMainColor(color);
    return material;
}

}  // namespace Rv
