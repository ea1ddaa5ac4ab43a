/*
 * Creates one cloud object from the room's feature points and ties its visibility to this
 * component's enabled switch. Enabling registers with the AR world, which later calls Detect;
 * until then there is no cloud to show or hide.
 */
#include "engine/ar/ARPointCloudManager.h"

#include "engine/ar/ARRig.h"
#include "engine/ar/ARWorld.h"
#include "engine/core/GameObject.h"

namespace Rv {

void ARPointCloudManager::OnEnable() {
    ARWorld::Get().Register(*this);
    ShowClouds(true);
}

void ARPointCloudManager::OnDisable() {
    // Switched off while the rig stays: hide the display. When the rig itself goes inactive or
    // away, its clouds go with it.
    GameObject& self = GetGameObject();
    if (self.ActiveInHierarchy() && !self.IsDestroying()) ShowClouds(false);
}

void ARPointCloudManager::ShowClouds(bool show) {
    for (const Ref<ARPointCloud>& c : _clouds)
        if (ARPointCloud* cloud = c.Get()) cloud->GetGameObject().SetActive(show);
}

std::vector<ARPointCloud*> ARPointCloudManager::PointClouds() const {
    std::vector<ARPointCloud*> out;
    for (const Ref<ARPointCloud>& c : _clouds)
        if (ARPointCloud* cloud = c.Get()) out.push_back(cloud);
    return out;
}

void ARPointCloudManager::Detect(ARWorld& world) {
    // A non-empty list ends detection for good, so the points are copied from the world a single
    // time.
    if (!_clouds.empty() || world.scanSeconds < world.room.pointCloudAfterSeconds) return;
    const ARRig* rig = GetGameObject().GetComponent<ARRig>();
    Transform* parent = rig ? rig->TrackablesParent() : nullptr;
    if (!parent) return;
    // The template is used only when it has a build function; otherwise a bare object is made.
    GameObject& object = pointCloudPrefab.build ? Instantiate(pointCloudPrefab, parent)
                                                : GameObject::Create("ARPointCloud", parent);
    ARPointCloud* cloud = object.GetComponent<ARPointCloud>();
    // A template may carry just the visual, so the component is added when absent.
    if (!cloud) cloud = object.AddComponent<ARPointCloud>();
    cloud->trackableId = world.NextTrackableId();
    cloud->positions = world.FeaturePoints();
    _clouds.emplace_back(cloud);
}

}  // namespace Rv
