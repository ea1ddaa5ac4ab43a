/*
 * Manages a renderer's material slots, works out world boxes for meshes, and builds ready-made
 * primitive objects. Each slot has a flag in a parallel list saying whether its material already
 * belongs to this renderer, so the two lists must change length together. Shared setters clear
 * flags, and the getters for own materials copy a slot on demand and set its flag. Mesh filters
 * follow the same copy-once rule for their mesh.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace Rv {

std::string_view EnumName(ShadowCastingMode m) noexcept {
    switch (m) {
        case ShadowCastingMode::Off: return "Off";
        case ShadowCastingMode::On: return "On";
        case ShadowCastingMode::TwoSided: return "TwoSided";
        case ShadowCastingMode::ShadowsOnly: return "ShadowsOnly";
    }
    return "";
}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Only the first slot is touched; with no slots yet, one is added to both lists. Clearing the
    // flag makes the next GetMaterial copy the new material.
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _own.push_back(false);
    } else {
        _materials.front() = std::move(material);
        _own.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _own.assign(_materials.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (_materials.empty() || !_materials.front()) return nullptr;
    if (!_own.front()) {
        _materials.front() = std::make_shared<Material>(*_materials.front());
        _materials.front()->name += " (Instance)";
        _own.front() = true;
    }
    return _materials.front();
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    for (size_t i = 0; i < _materials.size(); ++i) {
        // Owned slots are skipped, so repeated calls return the same copies and the name gains its
        // suffix once; empty slots stay null.
        if (_own[i] || !_materials[i]) continue;
        _materials[i] = std::make_shared<Material>(*_materials[i]);
        _materials[i]->name += " (Instance)";
        _own[i] = true;
    }
    return _materials;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow the shared setter, which clears this flag and guarantees that a first slot
    // exists.
    _own.front() = true;
}

bool Renderer::HasOwnMaterial(int index) const noexcept {
    return index >= 0 && static_cast<size_t>(index) < _own.size() && _own[static_cast<size_t>(index)];
}

Bounds Renderer::GetBounds() const { return Bounds{GetTransform().Position(), glm::vec3(0.0f)}; }

Bounds TransformBounds(const Bounds& local, const Transform& transform) {
    const glm::vec3 lo = local.Min(), hi = local.Max();
    // Starts from the low corner, which is i = 0, because a box started at the origin would
    // wrongly include it. The bits of i pick the high side per axis: i = 5 (binary 101) gives
    // hi.x, lo.y, hi.z.
    Bounds out{transform.TransformPoint(lo), glm::vec3(0.0f)};
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(transform.TransformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return out;
}

void MeshRenderer::OnEnable() { RenderSystem::Instance().meshRenderers.Add(*this); }

void MeshRenderer::OnDisable() { RenderSystem::Instance().meshRenderers.Remove(*this); }

Bounds MeshRenderer::GetBounds() const {
    const auto* filter = GetGameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) return Renderer::GetBounds();
    return TransformBounds(filter->SharedMesh()->bounds, GetTransform());
}

Bounds SkinnedMeshRenderer::GetBounds() const {
    if (!sharedMesh) return Renderer::GetBounds();
    return TransformBounds(sharedMesh->bounds, GetTransform());
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    // The first call detaches from the shared mesh, so edits to the result do not reach its other
    // users; without a mesh, it hands out a new empty one to fill.
    if (!_own) {
        _mesh = _mesh ? std::make_shared<Mesh>(*_mesh) : std::make_shared<Mesh>();
        _own = true;
    }
    return _mesh;
}

GameObject& CreatePrimitive(PrimitiveType type, Transform* parent) {
    GameObject& go = GameObject::Create(std::string(EnumName(type)), parent);
    auto mesh = std::make_shared<Mesh>(Mesh::Primitive(type));
    go.AddComponent<MeshFilter>([&](MeshFilter& f) { f.SetSharedMesh(mesh); });
    // Each primitive gets its own material object, so changing one does not recolour the others.
    go.AddComponent<MeshRenderer>([](MeshRenderer& r) { r.SetSharedMaterial(std::make_shared<Material>("Standard")); });
    return go;
}

}  // namespace Rv
