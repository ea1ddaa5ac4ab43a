/*
 * Awake subscribes to four placement events and raises three of them again as its own; the point
 * cloud is shown when the ground level is to be set and hidden once it is set or placing finishes.
 */
#include "ar/AREvents.h"

#include "engine/ar/ARPointCloudManager.h"

namespace Tenvar {

void AREvents::Awake() {
    // Without a scene manager nothing is subscribed, so these events stay silent.
    ARSceneManager* manager = _arSceneManager.Get();
    if (!manager) return;
    _connections = {
        manager->ARScenePlacingStarted.Subscribe([this] { BeforeARReady.Raise(); }, *this),
        manager->ARSceneGroundLevelShouldSet.Subscribe([this] { EnablePointCloud(true); }, *this),
        manager->ARSceneGroundLevelSet.Subscribe(
            [this] {
                GroundLevelSet.Raise();
                EnablePointCloud(false);
            },
            *this),
        manager->ARScenePlacingFinished.Subscribe(
            [this] {
                OnARReady.Raise();
                EnablePointCloud(false);
            },
            *this),
    };
}

void AREvents::EnablePointCloud(bool enabled) {
    if (Rv::ARPointCloudManager* clouds = _pointCloidManager.Get()) clouds->SetEnabled(enabled);
}

}  // namespace Tenvar
