/*
 * Passes on a sphere trigger's contacts as enter and exit events, but only for objects that carry
 * a SatelliteCollider with a satellite set.
 */
#include "experiences/orbit/VictoryAreaEdge.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "experiences/orbit/SatelliteCollider.h"

namespace Tenvar {

void VictoryAreaEdge::Awake() {
    // Stays unset when the object has no sphere collider; SetRadius then changes nothing and looks
    // again on its next call.
    _collider = Rv::Ref<Rv::SphereCollider>(GetGameObject().GetComponent<Rv::SphereCollider>());
}

void VictoryAreaEdge::SetRadius(float value) {
    // The area may set the radius before this component's own creation hook has run.
    if (!_collider) Awake();
    if (Rv::SphereCollider* sphere = _collider.Get()) sphere->radius = value;
}

void VictoryAreaEdge::OnTriggerEnter(Rv::Collider& other) {
    // The event carries the satellite, not the collider that touched.
    if (const auto* craft = other.GetGameObject().GetComponent<SatelliteCollider>())
        if (Rv::Ref<ISatellite> satellite = craft->Satellite()) onSpaceShipEnter.Raise(satellite);
}

void VictoryAreaEdge::OnTriggerExit(Rv::Collider& other) {
    if (const auto* craft = other.GetGameObject().GetComponent<SatelliteCollider>())
        if (Rv::Ref<ISatellite> satellite = craft->Satellite()) onSpaceShipExit.Raise(satellite);
}

}  // namespace Tenvar
