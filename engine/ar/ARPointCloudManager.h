#pragma once
// Keeps one point cloud of the room's feature points under the rig's trackables. Its enabled
// switch is the feature-point display: disabling hides the clouds, enabling shows them again.
#include <vector>

#include "engine/ar/ARPointCloud.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace Rv {

class ARWorld;

class ARPointCloudManager final : public Component {
public:
    /// Scene data: the template of the cloud's object (its visual); none: a bare object.
    Prefab pointCloudPrefab;

    [[nodiscard]] std::vector<ARPointCloud*> PointClouds() const;
    /// Creates the cloud once its time has come. Called by the AR world each frame.
    void Detect(ARWorld& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowClouds(bool show);
    std::vector<Ref<ARPointCloud>> _clouds;
};

}  // namespace Rv
