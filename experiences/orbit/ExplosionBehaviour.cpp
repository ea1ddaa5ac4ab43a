/*
 * Places an explosion effect and starts its particles; the component on the effect then times its
 * removal from Start.
 */
#include "experiences/orbit/ExplosionBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace Tenvar {
namespace {

// Takes a Ref and tests it after the wait, because the effect may already have been destroyed by
// then.
Rv::Routine DestroyAfter(Rv::Ref<Rv::GameObject> target, float seconds) {
    co_await Rv::WaitForSeconds{seconds};
    if (target) Rv::Destroy(*target);
}

}  // namespace

Rv::GameObject* ExplosionBehaviour::Spawn(const Rv::Prefab& effect, const Rv::Vector3& point) {
    // A prefab without a build function yields null, so callers must check the result.
    if (!effect.build) return nullptr;
    Rv::GameObject& fx = Rv::Instantiate(effect);
    fx.GetTransform().SetPosition(point);
    fx.GetTransform().SetRotation(Rv::QuaternionIdentity);
    if (auto* particles = fx.GetComponentInChildren<Rv::ParticleSystem>()) particles->Play();
    return &fx;
}

void ExplosionBehaviour::Start() {
    StartRoutine(DestroyAfter(Rv::Ref<Rv::GameObject>(&GetGameObject()), Lifetime));
}

}  // namespace Tenvar
