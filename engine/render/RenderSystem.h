#pragma once
// Internal: the per-frame work of rendering components that change over time (particles and
// trails), done in the render phase, after animation has placed every object.
#include "engine/core/Runtime.h"
#include "engine/render/MemberList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace Rv {

class RenderSystem final : public IFrameSystem {
public:
    [[nodiscard]] int Order() const noexcept override { return FrameOrder::Render; }
    static RenderSystem& Instance();

    void OnRenderPhase() override;

    MemberList<ParticleSystem> particleSystems;
    MemberList<TrailRenderer> trails;
};

}  // namespace Rv
