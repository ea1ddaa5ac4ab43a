/*
 * Creates a plane object for each room surface once the scan time reaches that surface's delay.
 * The AR world registers the manager on enable and then calls Detect, which marks surfaces in
 * `_found` by their index in the room. Planes are held by weak reference, so Planes() skips those
 * that are gone.
 */
#include "engine/ar/ARPlaneManager.h"

#include "engine/ar/ARRig.h"
#include "engine/ar/ARWorld.h"
#include "engine/core/GameObject.h"

namespace Rv {

void ARPlaneManager::OnEnable() { ARWorld::Get().Register(*this); }

std::vector<ARPlane*> ARPlaneManager::Planes() const {
    std::vector<ARPlane*> out;
    for (const Ref<ARPlane>& p : _planes)
        if (ARPlane* plane = p.Get()) out.push_back(plane);
    return out;
}

void ARPlaneManager::Detect(ARWorld& world) {
    const ARRig* rig = GetGameObject().GetComponent<ARRig>();
    Transform* parent = rig ? rig->TrackablesParent() : nullptr;
    // Nothing is marked yet, so the surfaces are tried again once the rig has its trackables node.
    if (!parent) return;
    const auto& surfaces = world.room.surfaces;
    if (_found.size() != surfaces.size()) _found.assign(surfaces.size(), false);
    bool added = false;
    for (size_t i = 0; i < surfaces.size(); ++i) {
        const ARRoomSurface& s = surfaces[i];
        if (_found[i] || world.scanSeconds < s.detectAfterSeconds) continue;
        _found[i] = true;
        GameObject& object = GameObject::Create("ARPlane " + s.name, parent);
        object.GetTransform().SetLocalPosition(s.center);
        const Vector2 half = s.size * 0.5f;
        const TrackableId id = world.NextTrackableId();
        _planes.emplace_back(object.AddComponent<ARPlane>([&](ARPlane& p) {
            p.trackableId = id;
            p.alignment = PlaneAlignment::HorizontalUp;
            p.surfaceName = s.name;
            // Corners go round the edge around the centre: a 1.2 by 0.8 surface gives x of ±0.6
            // and z of ±0.4.
            p.boundary = {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
        }));
        added = true;
    }
    if (added) planesChanged.Raise();
}

}  // namespace Rv
