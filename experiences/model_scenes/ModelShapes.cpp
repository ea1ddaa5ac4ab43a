/*
 * Makes the plain coloured materials and placed primitives that models are assembled from; Piece
 * only stores the material it is given, so one material can serve many pieces.
 */
#include "experiences/model_scenes/ModelShapes.h"

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Tenvar::Shapes {

std::shared_ptr<Rv::Material> Colour(const char* name, Rv::Color c, const char* shader) {
    auto m = std::make_shared<Rv::Material>(shader);
    m->name = name;
    m->SetColor("_Color", c);
    return m;
}

Rv::GameObject& Piece(Rv::PrimitiveType type, const std::string& name, Rv::Transform& parent, glm::vec3 position,
                      glm::vec3 scale, const std::shared_ptr<Rv::Material>& material, glm::vec3 euler) {
    Rv::GameObject& go = Rv::CreatePrimitive(type, &parent);
    go.SetName(name);
    // Position, turn and scale are all local, so they are measured in the parent's space and a
    // scaled parent stretches its pieces too.
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalRotation(Rv::Euler(euler.x, euler.y, euler.z));
    go.GetTransform().SetLocalScale(scale);
    if (auto* r = go.GetComponent<Rv::Renderer>()) r->SetSharedMaterial(material);
    return go;
}

}  // namespace Tenvar::Shapes
