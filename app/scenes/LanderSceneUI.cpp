/*
 * Starts the surface search as soon as the controller initializes, and swaps the placement hint
 * for the gameplay view once the level reports that placing has finished.
 */
#include "app/scenes/LanderSceneUI.h"

#include "ar/ARLevelController.h"
#include "core/app/AppManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "experiences/lander/LanderGameplayView.h"

namespace Redvale {

void LanderSceneUI::Initialize() {
    UIControllerBase<LanderSceneUI>::Initialize();
    Tenvar::ARLevelController* level = _level.Get();
    if (!level) {
        Rv::Debug::LogError("LanderSceneUI: no AR level set");
        return;
    }
    // Subscribed before the scene manager and raycasting are switched on, so a placement that
    // finishes at once still reaches OnPlaced.
    _placedConnection = level->ARScenePlacingFinished.Subscribe([this] { OnPlaced(); }, *this);
    level->EnableArSceneManager(true);
    level->EnableARRaycasting(true);
    if (UIText* hint = _placementHint.Get()) {
        const auto* localization = Tenvar::Engine::AppManager::Localization();
        // Without a localization service the hint shows the literal text ARStep3.
        hint->SetText(localization ? localization->GetARStepText(3) : "ARStep3");
        hint->GetGameObject().SetActive(true);
    }
    Rv::Debug::Log("[LanderSceneUI] placement started");
}

void LanderSceneUI::OnPlaced() {
    if (UIText* hint = _placementHint.Get()) hint->GetGameObject().SetActive(false);
    SwitchView<LanderGameplayView>();
}

}  // namespace Redvale
