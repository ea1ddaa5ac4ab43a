#pragma once
// What the models built of simple shapes share: a flat-coloured material and a primitive placed,
// turned and scaled under a parent, showing that material.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace Rv {
class Material;
}

namespace Tenvar::Shapes {

/// A material of one colour ("_Color") on `shader`.
std::shared_ptr<Rv::Material> Colour(const char* name, Rv::Color c, const char* shader = "Standard");
/// A primitive below `parent`, placed, turned (`euler` in degrees) and scaled, showing
/// `material`. It has no collider (a primitive gets none): the shapes are only seen.
Rv::GameObject& Piece(Rv::PrimitiveType type, const std::string& name, Rv::Transform& parent, glm::vec3 position,
                      glm::vec3 scale, const std::shared_ptr<Rv::Material>& material, glm::vec3 euler = glm::vec3(0.0f));
inline Rv::GameObject& Piece(Rv::PrimitiveType type, const std::string& name, Rv::GameObject& parent, glm::vec3 position,
                             glm::vec3 scale, const std::shared_ptr<Rv::Material>& material,
                             glm::vec3 euler = glm::vec3(0.0f)) {
    return Piece(type, name, parent.GetTransform(), position, scale, material, euler);
}

}  // namespace Tenvar::Shapes
