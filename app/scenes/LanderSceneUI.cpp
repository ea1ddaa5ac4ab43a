#include "app/scenes/LanderSceneUI.h"

#include "ar/ARLevelController.h"
#include "experiences/lander/LanderGameplayView.h"

namespace Redvale {

void LanderSceneUI::Initialize() {
    UIControllerBase<LanderSceneUI>::Initialize();
    Tenvar::ARLevelController* level = _level.Get();
    if (!level) {
        Rv::Debug::LogError("LanderSceneUI: no AR level set");
        return;
    }
    _placedConnection = level->ARScenePlacingFinished.Subscribe([this] { OnPlaced(); }, *this);
    level->EnableArSceneManager(true);
    level->EnableARRaycasting(true);
    Rv::Debug::Log("[LanderSceneUI] placement started");
}

void LanderSceneUI::OnPlaced() { SwitchView<LanderGameplayView>(); }

}  // namespace Redvale
