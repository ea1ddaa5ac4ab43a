/*
 * Turns the points held by a trail into one strip of triangles, built anew after each frame's
 * updates. Awake hands a single mesh to the object's filter, and Rebuild empties and refills that
 * same mesh. Points are brought into this object's space first, so the width and the small lift
 * are in its units too.
 */
#include "experiences/orbit/TrailRibbon.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace Tenvar {

void TrailRibbon::Awake() {
    Rv::GameObject& go = GetGameObject();
    _mesh = std::make_shared<Rv::Mesh>("TrailRibbon");
    Rv::MeshFilter* filter = go.GetComponent<Rv::MeshFilter>();
    if (!filter) filter = go.AddComponent<Rv::MeshFilter>();
    filter->SetSharedMesh(_mesh);
    // A renderer already on the object keeps its own material; the setup below is only for one
    // added here.
    if (!go.GetComponent<Rv::MeshRenderer>())
        go.AddComponent<Rv::MeshRenderer>([this](Rv::MeshRenderer& r) {
            auto material = std::make_shared<Rv::Material>("Unlit/Transparent");
            material->SetMainColor(Rv::ColorWhite);
            // Glows a little, so the side turned from the light still shows.
            material->SetColor("_HighlightColor", {_color.r, _color.g, _color.b, 0.45f});
            r.SetSharedMaterial(std::move(material));
        });
}

void TrailRibbon::LateUpdate() { Rebuild(); }

void TrailRibbon::Rebuild() {
    // Rebuild is public and can be called before Awake has made the mesh.
    if (!_mesh) return;
    // Cleared before the checks below, so a trail that is switched off leaves no old ribbon
    // behind.
    _mesh->Clear();
    const Rv::TrailRenderer* trail = _trail.Get();
    if (!trail || !trail->IsActiveAndEnabled()) return;
    std::vector<Rv::Vector3> path;
    path.reserve(trail->Points().size() + 1);
    const Rv::Transform& self = GetTransform();
    for (const auto& p : trail->Points()) path.push_back(self.InverseTransformPoint(p.position));
    // The trail's present position ends the path, so the ribbon reaches the craft even when the
    // newest recorded point lags behind.
    path.push_back(self.InverseTransformPoint(trail->GetTransform().Position()));
    // One point has no direction, and n - 1 below would divide by zero.
    if (path.size() < 2) return;

    const float half = 0.5f * _width;
    const size_t n = path.size();
    for (size_t i = 0; i < n; ++i) {
        // Across the path in the plane: the direction between the neighbours turned a quarter.
        const Rv::Vector3 along = path[i + 1 < n ? i + 1 : i] - path[i > 0 ? i - 1 : i];
        const Rv::Vector3 flat{along.x, 0.0f, along.z};
        const Rv::Vector3 side = Rv::SafeNormalize(glm::cross(Rv::Vector3Up, flat)) * half;
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);  // 0 oldest, 1 at the craft
        const Rv::Color c{_color.r, _color.g, _color.b, _color.a * t};
        // Lifted a hair over the stage's plane, above the ring it crosses.
        const Rv::Vector3 p = path[i] + Rv::Vector3{0.0f, 0.01f, 0.0f};
        _mesh->vertices.push_back(p - side);
        _mesh->vertices.push_back(p + side);
        _mesh->colors.push_back(c);
        _mesh->colors.push_back(c);
        _mesh->normals.push_back(Rv::Vector3Up);
        _mesh->normals.push_back(Rv::Vector3Up);
        if (i + 1 < n) {
            const int b = static_cast<int>(2 * i);
            // Even vertices lie on one side, odd ones on the other. For i = 1, b is 2 and the quad
            // is 2, 4, 3 and 3, 4, 5; the last point starts no quad.
            _mesh->triangles.insert(_mesh->triangles.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        }
    }
}

}  // namespace Tenvar
