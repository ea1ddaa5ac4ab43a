#include "ar/ARPointCloudLifetimeManager.h"

#include "ar/ARLevelController.h"
#include "engine/ar/ARPointCloud.h"
#include "engine/core/GameObject.h"

namespace Tenvar {

void ARPointCloudLifetimeManager::Start() {
    _arPointCloud = GetGameObject().GetComponent<Rv::ARPointCloud>();
    auto* level = dynamic_cast<ARLevelController*>(LevelController::Instance());
    if (!level) return;  // not an AR level: nothing tells us when the ground is set
    _groundSet = level->ARSceneGroundLevelSet.Subscribe([this] { GetGameObject().SetActive(false); }, *this);
}

}  // namespace Tenvar
