/*
 * Holds the pieces of the broken lander still until ReleaseParts hands them to the physics. Awake
 * records each piece's local pose, and Reset puts the pieces back into those poses. The list and
 * both caches share one index, which has to stay aligned.
 */
#include "experiences/lander/LanderPartsController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Tenvar {

namespace {
constexpr float kPartSleepThreshold = 0.001f;
}

void LanderPartsController::Awake() {
    _positionsCache.clear();
    _rotationsCache.clear();
    for (const Rv::Ref<Rv::Rigidbody>& part : _parts) {
        Rv::Rigidbody* body = part.Get();
        if (!body) {
            // An empty slot still takes a place, so later pieces keep the same index in the caches
            // as in the list.
            _positionsCache.push_back(Rv::Vector3Zero);
            continue;
        }
        body->SetIsKinematic(true);
        body->SetSleepThreshold(kPartSleepThreshold);
        _positionsCache.push_back(body->GetTransform().LocalPosition());
    }
    for (const Rv::Ref<Rv::Rigidbody>& part : _parts)
        _rotationsCache.push_back(part ? part->GetTransform().LocalRotation() : Rv::QuaternionIdentity);
    isInitialized = true;
}

void LanderPartsController::Reset() {
    // Before Awake the caches are empty and there is no pose to return to.
    if (!isInitialized) return;
    // The caches were taken from this list at creation; a list changed since then is only
    // restored as far as both reach.
    const size_t count = std::min({_parts.size(), _positionsCache.size(), _rotationsCache.size()});
    for (size_t i = 0; i < count; ++i) {
        Rv::Rigidbody* body = _parts[i].Get();
        if (!body) continue;
        // Made kinematic before it is moved, so the physics no longer drives the piece.
        body->SetIsKinematic(true);
        body->GetTransform().SetLocalPosition(_positionsCache[i]);
        body->GetTransform().SetLocalRotation(_rotationsCache[i]);
    }
}

void LanderPartsController::ReleaseParts(const Rv::Vector3& velocity) {
    for (const Rv::Ref<Rv::Rigidbody>& part : _parts) {
        Rv::Rigidbody* body = part.Get();
        if (!body) continue;
        // Made dynamic first, since a kinematic body is not driven by its velocity.
        body->SetIsKinematic(false);
        body->SetVelocity(0.5f * velocity);
    }
}

}  // namespace Tenvar
