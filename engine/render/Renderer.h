#pragma once
// What draws an object: its materials and drawing switches. Shared materials are assets several
// renderers may use; asking for the renderer's own material copies the shared one once, and from
// then on this renderer alone uses (and changes) the copy.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Rv {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

std::string_view EnumName(ShadowCastingMode m) noexcept;

class Renderer : public Component {
public:
    /// The first shared material, or nullptr.
    [[nodiscard]] std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& SharedMaterials() const noexcept { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// This renderer's own copy of the first material (made on first use), or nullptr without one.
    [[nodiscard]] std::shared_ptr<Material> GetMaterial();
    /// This renderer's own copies of every material, made on first use.
    [[nodiscard]] std::vector<std::shared_ptr<Material>> GetMaterials();
    /// Assigns a material this renderer treats as its own (no copy is made of it later).
    void SetMaterial(std::shared_ptr<Material> material);
    [[nodiscard]] bool HasOwnMaterial(int index) const noexcept;

    /// World-space box of what this renderer draws (zero size at its position when unknown).
    [[nodiscard]] virtual Bounds GetBounds() const;

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;

private:
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _own;  // per slot: already this renderer's copy
};

/// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    [[nodiscard]] Bounds GetBounds() const override;

protected:
    void OnEnable() override;   // joins the render list
    void OnDisable() override;  // leaves it
};

/// A deformed mesh; the headless engine treats it as a plain renderer of `sharedMesh`.
class SkinnedMeshRenderer : public Renderer {
public:
    [[nodiscard]] Bounds GetBounds() const override;
    std::shared_ptr<Mesh> sharedMesh;
};

/// Bounds of a local box under a transform: the world box around its eight corners.
[[nodiscard]] Bounds TransformBounds(const Bounds& local, const Transform& transform);

}  // namespace Rv
