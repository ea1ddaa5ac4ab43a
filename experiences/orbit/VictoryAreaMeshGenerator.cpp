/*
 * Builds a flat ring mesh from pairs of vertices, one on the outer and one on the inner radius,
 * set at equal angles. Awake builds it from the scene's radii, and BuildArea replaces those and
 * builds again. Each build makes a new mesh and gives it to the filter, so a pointer taken from
 * GetMesh earlier still holds the previous one.
 */
#include "experiences/orbit/VictoryAreaMeshGenerator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "experiences/orbit/VictoryAreaLineGenerator.h"

namespace Tenvar {

void VictoryAreaMeshGenerator::Awake() {
    Build();
}

void VictoryAreaMeshGenerator::BuildArea(float innerRadius, float outerRadius) {
    _innerRadius = innerRadius;
    _outerRadius = outerRadius;
    Build();
}

void VictoryAreaMeshGenerator::Build() {
    Rv::GameObject& go = GetGameObject();
    Rv::MeshFilter* filter = go.GetComponent<Rv::MeshFilter>();
    if (!filter) filter = go.AddComponent<Rv::MeshFilter>();
    Rv::MeshRenderer* renderer = go.GetComponent<Rv::MeshRenderer>();
    if (!renderer) renderer = go.AddComponent<Rv::MeshRenderer>();
    _meshFilter = Rv::Ref<Rv::MeshFilter>(filter);
    _meshRenderer = Rv::Ref<Rv::MeshRenderer>(renderer);
    _mesh = std::make_shared<Rv::Mesh>("VictoryArea");
    filter->SetSharedMesh(_mesh);

    // The clamp keeps the step from being 0, which would break the division below.
    const int step = ClampAngleResolution(_angleRes);
    // A step of 90 gives 10 vertices: four pairs, and a fifth lying over the first.
    const int v = (360 / step) * 2 + 2;  // at least 4: one quad
    _vertices.assign(static_cast<size_t>(v), Rv::Vector3Zero);
    for (int k = 0; k < v / 2; ++k) {
        const float a = static_cast<float>(k * step) * Rv::Deg2Rad;
        const float s = std::sin(a);
        const float c = std::cos(a);
        _vertices[static_cast<size_t>(2 * k)] = {s * _outerRadius, 0.0f, c * _outerRadius};
        _vertices[static_cast<size_t>(2 * k + 1)] = {s * _innerRadius, 0.0f, c * _innerRadius};
    }

    // Six indices for each pair of vertices, so 10 vertices need 30.
    _triangles.assign(static_cast<size_t>(v * 3), 0);
    size_t t = 0;
    for (int b = 0; b + 1 < v; b += 2) {
        // For b = 0 the triangles are 2, 1, 0 and 1, 2, 3. For the last pair of 10 vertices, b =
        // 8, next would be 10 and out of range, so 8 and 9 are used instead.
        const int next = b + 2;
        // The last pair closes nothing (the first pair is repeated at 360°): a degenerate pair.
        const int six[6] = {next == v ? b : next,     b + 1, b, b + 1, next == v ? b : next,
                            next == v ? v - 1 : b + 3};
        for (int index : six) _triangles[t++] = index;
    }

    _uv.assign(static_cast<size_t>(v), Rv::Vector2{0.0f});
    for (int j = 0; j + 1 < v; j += 2) {
        // Runs from 0 at the first pair to 1 at the last. This is why the first position is
        // repeated: one vertex could not hold both values.
        const float u = static_cast<float>(j) / static_cast<float>(v - 2);
        _uv[static_cast<size_t>(j)] = {u, 0.0f};
        _uv[static_cast<size_t>(j + 1)] = {u, 1.0f};
    }

    _mesh->vertices = _vertices;
    _mesh->triangles = _triangles;
    _mesh->uv = _uv;
    _mesh->RecalculateNormals();
    _mesh->RecalculateBounds();
}

}  // namespace Tenvar
