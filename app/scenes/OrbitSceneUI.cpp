#include "app/scenes/OrbitSceneUI.h"

#include "ar/ARLevelController.h"
#include "experiences/orbit/SkyreachGameplayView.h"

namespace Redvale {

void OrbitSceneUI::Initialize() {
    UIControllerBase<OrbitSceneUI>::Initialize();
    Tenvar::ARLevelController* level = _level.Get();
    if (!level) {
        Rv::Debug::LogError("OrbitSceneUI: no AR level set");
        return;
    }
    // The level subscribed at its creation, before this: it launches the craft before the view
    // shows and reads the fuel.
    _placedConnection = level->ARScenePlacingFinished.Subscribe([this] { OnPlaced(); }, *this);
    level->EnableArSceneManager(true);
    level->EnableARRaycasting(true);
    Rv::Debug::Log("[OrbitSceneUI] placement started");
}

void OrbitSceneUI::OnPlaced() {
    SwitchView<Tenvar::SkyreachGameplayView>();
}

}  // namespace Redvale
