#pragma once
// Holds the mesh a MeshRenderer on the same object draws. Like materials, `GetMesh()` gives this
// filter its own copy of a shared mesh on first use.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Rv {

class MeshFilter : public Component {
public:
    [[nodiscard]] const std::shared_ptr<Mesh>& SharedMesh() const noexcept { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        _mesh = std::move(mesh);
        _own = false;
    }
    /// This filter's own mesh: a copy of the shared one made once, or a new empty mesh.
    [[nodiscard]] std::shared_ptr<Mesh> GetMesh();
    /// Assigns a mesh this filter treats as its own.
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        _mesh = std::move(mesh);
        _own = true;
    }

private:
    std::shared_ptr<Mesh> _mesh;
    bool _own = false;
};

/// An object with a MeshFilter holding the primitive and a MeshRenderer with a "Standard"
/// material (no collider: physics adds its own).
GameObject& CreatePrimitive(PrimitiveType type, Transform* parent = nullptr);

}  // namespace Rv
