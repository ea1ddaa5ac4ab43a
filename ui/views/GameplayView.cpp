/*
 * Shows the view as its base does, then hides it from the camera if the content service reports a
 * selection for recording without UI. Without that service the view stays visible.
 */
#include "ui/views/GameplayView.h"

#include "core/app/AppManager.h"
#include "core/level/LevelController.h"
#include "services/content/ContentManager.h"

void GameplayView::Show(Action completeCallback, bool skipAnimation) {
    UIView::Show(std::move(completeCallback), skipAnimation);
    const auto* content = Tenvar::Engine::AppManager::Content();
    if (content && content->LastSelectedTimelineElementInRecModeNoUI()) SetVisibleForCamera(false);
}

void GameplayView::CloseArScene() {
    if (auto* level = Tenvar::LevelController::Instance()) level->CloseLevel(Tenvar::SceneID::MainMenu);
}
