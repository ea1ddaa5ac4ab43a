#pragma once
// Internal: the render list and the per-frame work of rendering components that change over
// time. Every drawn component joins its list when enabled and leaves when disabled, so the
// drawing backend walks these lists (through RenderPasses) instead of every scene; particles and
// trails are stepped in the render phase, after animation has placed every object.
#include "engine/ar/ARPlane.h"
#include "engine/ar/ARPointCloud.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MemberList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace Rv {

class RenderSystem final : public IFrameSystem {
public:
    [[nodiscard]] int Order() const noexcept override { return FrameOrder::Render; }
    static RenderSystem& Instance();

    void OnRenderPhase() override;

    MemberList<ParticleSystem> particleSystems;
    MemberList<TrailRenderer> trails;
    // Drawn but not stepped: they only join the render list.
    MemberList<MeshRenderer> meshRenderers;
    MemberList<LineRenderer> lineRenderers;
    MemberList<Light> lights;
    MemberList<ARPlane> planes;  // what the device found, drawn over the camera's picture
    MemberList<ARPointCloud> pointClouds;
};

}  // namespace Rv
