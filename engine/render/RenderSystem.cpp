/*
 * Steps every listed particle system before any trail records its point, reading each clock value
 * once so all components in a frame share it.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Time.h"

namespace Rv {

RenderSystem& RenderSystem::Instance() {
    static RenderSystem system;
    return system;
}

void RenderSystem::OnRenderPhase() {
    const float dt = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    particleSystems.ForEach([&](ParticleSystem& p) { p.Step(dt, unscaled); });
    const double now = Time::time();
    trails.ForEach([&](TrailRenderer& t) { t.Record(now); });
}

}  // namespace Rv
