#pragma once
// The flat ring between the target ring's two edges, as a strip of quads round the centre.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Rv {
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace Rv

namespace Tenvar {

class VictoryAreaMeshGenerator final : public Rv::Component {
public:
    // Scene data; the mesh is built from these on creation.
    int _angleRes = 90;
    float _innerRadius = 1.0f;
    float _outerRadius = 3.0f;

    /// Stores the two radii and builds the mesh.
    void BuildArea(float innerRadius, float outerRadius);

    [[nodiscard]] const std::shared_ptr<Rv::Mesh>& GetMesh() const noexcept { return _mesh; }

protected:
    void Awake() override;

private:
    void Build();

    Rv::Ref<Rv::MeshFilter> _meshFilter;
    Rv::Ref<Rv::MeshRenderer> _meshRenderer;
    std::shared_ptr<Rv::Mesh> _mesh;
    std::vector<Rv::Vector3> _vertices;
    std::vector<int> _triangles;
    std::vector<Rv::Vector2> _uv;
};

}  // namespace Tenvar
