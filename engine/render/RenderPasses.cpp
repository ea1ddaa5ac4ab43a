/*
 * Sorts the render system's components into the lists a frame is drawn from. Collect empties the
 * lists and refills them for one camera and eye position, using the colour and stencil helpers to
 * choose where each mesh goes. MaskOf reads the stencil bits Collect gathered, so its answer holds
 * for the latest Collect. The lists hold plain pointers to components owned elsewhere, so they
 * have to be refilled rather than kept once components may have been destroyed.
 */
#include "engine/render/RenderPasses.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace Rv {

bool CameraSees(const Camera* camera, const GameObject& object) noexcept {
    const int layer = object.Layer();
    // A layer outside 0..31 has no bit in the mask and is shown, which also avoids an undefined
    // shift. A mask of 5 shows layers 0 and 2 and hides 1.
    return !camera || layer < 0 || layer > 31 || (camera->cullingMask & (1 << layer)) != 0;
}

Color DrawColor(const Material* material) noexcept {
    if (!material) return ColorWhite;
    const Color c = material->GetColor("_Color");
    return c == Color{} ? ColorWhite : c;
}

Color SurfaceColor(const Material* material) noexcept {
    // Asks whether the property exists, so a clear black base colour is used as it is rather than
    // turned white.
    if (material && material->HasProperty("_BaseColor")) return material->GetColor("_BaseColor");
    return DrawColor(material);
}

bool IsSeeThrough(const Renderer& renderer) noexcept {
    // A missing material counts as white and so opaque, as does an alpha within a rounding error
    // of 1.
    return SurfaceColor(renderer.SharedMaterial().get()).a < 0.999f;
}

int StencilRef(const Material* material) noexcept {
    if (!material) return 0;
    const int ref = material->GetInt("_StencilRef");
    return ref >= 1 && ref <= kMaxStencilRef ? ref : 0;
}

int RenderPasses::MaskOf(const Renderer& renderer) const noexcept {
    const int ref = StencilRef(renderer.SharedMaterial().get());
    // With only bit 3 set, a material of reference 3 yields 3 and one of reference 2 yields 0.
    return ref != 0 && (stencilRefs & (1u << ref)) != 0 ? ref : 0;
}

void RenderPasses::Collect(const Camera* camera, const glm::vec3& eye) {
    lights.clear();
    opaque.clear();
    seeThrough.clear();
    lines.clear();
    trails.clear();
    particles.clear();
    planes.clear();
    pointClouds.clear();
    stencilWriters.clear();
    // Old bits would keep meshes masked by openings that are no longer drawn.
    stencilRefs = 0;
    RenderSystem& system = RenderSystem::Instance();

    // Lights count as directional along their forward axis; the shader takes four.
    system.lights.ForEach([&](Light& light) {
        // Leaves just this callback; the walk continues, and the first four usable lights in list
        // order win.
        if (lights.size() == kMaxLights) return;
        const glm::vec3 d = light.GetTransform().Forward();
        if (glm::dot(d, d) >= 1e-12f) lights.push_back(&light);
    });
    system.meshRenderers.ForEach([&](MeshRenderer& r) {
        if (!CameraSees(camera, r.GetGameObject())) return;
        const Material* material = r.SharedMaterial().get();
        if (material && material->ShaderName() == kStencilWriteShader) {
            const Transform& t = r.GetTransform();
            const int ref = StencilRef(material);
            // Negative means the eye is on the -z side. For an opening at the origin facing along
            // z, an eye at z = -2 gives -2 and counts, one at z = 2 does not.
            if (ref != 0 && glm::dot(eye - t.Position(), t.Forward()) < 0.0f) {
                stencilWriters.push_back(&r);
                stencilRefs |= 1u << ref;
            }
            // Outside the check above, so an opening turned away or without a valid reference is
            // not drawn as an ordinary mesh either.
            return;
        }
        (IsSeeThrough(r) ? seeThrough : opaque).push_back(&r);
    });
    // Farthest first, so what stands behind a see-through mesh is drawn before it; ties keep
    // their order.
    std::stable_sort(seeThrough.begin(), seeThrough.end(), [&](const MeshRenderer* a, const MeshRenderer* b) {
        // Measured to each object's position, not its nearest surface: from the origin, a mesh 5
        // away comes before one 2 away.
        return glm::distance(eye, a->GetTransform().Position()) > glm::distance(eye, b->GetTransform().Position());
    });
    system.lineRenderers.ForEach([&](LineRenderer& l) {
        if (CameraSees(camera, l.GetGameObject())) lines.push_back(&l);
    });
    system.trails.ForEach([&](TrailRenderer& t) {
        if (CameraSees(camera, t.GetGameObject())) trails.push_back(&t);
    });
    system.particleSystems.ForEach([&](ParticleSystem& p) {
        if (p.ParticleCount() > 0 && CameraSees(camera, p.GetGameObject())) particles.push_back(&p);
    });
    // The AR trackables are the device's view of the room, shown whatever the camera's mask.
    system.planes.ForEach([&](ARPlane& plane) {
        // Fewer than three boundary points enclose no area. A plane already marked for destruction
        // can still be in the list, so it is left out here.
        if (plane.boundary.size() >= 3 && !plane.DestroyRequested()) planes.push_back(&plane);
    });
    system.pointClouds.ForEach([&](ARPointCloud& cloud) {
        if (!cloud.DestroyRequested()) pointClouds.push_back(&cloud);
    });
}

}  // namespace Rv
