/*
 * Sits between the AR scene manager and the rest of the level. Requests such as scaling, placing
 * or setting the ground go down to the manager and do nothing when there is none; its placement
 * events come back up through the handlers subscribed in Awake, which raise the level's own events
 * and, for some steps, send analytics. The subscriptions last until BeforeCloseLevel drops them.
 */
#include "ar/ARLevelController.h"

#include "core/app/AppManager.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/ar/ARRig.h"

namespace Tenvar {

void ARLevelController::Awake() {
    // Disabled before anything else: no search runs, and its first-enable step waits for the AR
    // screens to start placement.
    if (ARSceneManager* manager = _arSceneManager.Get()) {
        manager->SetEnabled(false);
        // The rig is looked up on the manager's own object, so ARRig() gives null in a scene
        // without a manager.
        _arRig = manager->GetGameObject().GetComponent<Rv::ARRig>();
    }
    LevelController::Awake();
    // A rejected duplicate leaves before subscribing, so it never forwards placement events or
    // sends their analytics.
    if (IsRejectedDuplicate()) return;
    ARSceneManager* manager = _arSceneManager.Get();
    if (!manager) return;
    _handlers = {
        manager->ARScenePlacingStarted.Subscribe([this] { OnArScenePlacingStarted(); }, *this),
        manager->ARScenePlacingFinished.Subscribe([this] { OnARPlaced(); }, *this),
        manager->ARScenePlacingBecomeValid.Subscribe([this] { OnARSurfaceBecomeValid(); }, *this),
        manager->ARScenePlacingBecomeInvalid.Subscribe([this] { OnARSurfaceBeconeInvalid(); }, *this),
        manager->ARSceneGroundLevelShouldSet.Subscribe([this] { OnARNeedsGroundLevelSet(); }, *this),
        manager->ARSceneGroundLevelSet.Subscribe([this] { OnARGroundLevelSet(); }, *this),
    };
}

void ARLevelController::Initialize() {
    LevelController::Initialize();
    // Calling an empty std::function throws, so a scene without AR screens has to skip this.
    if (setInfoToggleState) setInfoToggleState(true);
    if (auto* save = Engine::AppManager::Save()) save->UpdateArPlaysCount();
    SendPageEvent(AnalyticsEvent::ar_scene_opened);
}

void ARLevelController::SendPageEvent(AnalyticsEvent type) {
    if (IAnalyticsLogger* analytics = Engine::AppManager::AnalyticsLog()) analytics->LogCurrentPageEvent(type);
}

float ARLevelController::SceneScale() const noexcept {
    const ARSceneManager* manager = _arSceneManager.Get();
    // The fallback of 1 also keeps SceneNormalizedScale() at 1, since it divides by this value. A
    // scale of 2 gives 0.5 there.
    return manager ? manager->CurrentScale() : 1.0f;
}

bool ARLevelController::IsGroundLevelSet() const noexcept {
    const ARSceneManager* manager = _arSceneManager.Get();
    return manager && manager->GroundLevelSet();
}

void ARLevelController::EnableArSceneManager(bool state) {
    if (ARSceneManager* manager = _arSceneManager.Get()) manager->SetEnabled(state);
    SendPageEvent(AnalyticsEvent::ar_warning_accepted);
}

void ARLevelController::EnableARRaycasting(bool state) {
    // Changes only the raycasting flag; the manager's enabled state stays as it was.
    if (ARSceneManager* manager = _arSceneManager.Get()) manager->enableRaycasting = state;
}

void ARLevelController::SetGroundLevel() {
    if (ARSceneManager* manager = _arSceneManager.Get()) manager->SetGroundLevel();
}

void ARLevelController::PlaceARScene() {
    if (ARSceneManager* manager = _arSceneManager.Get()) manager->PlaceContentOnLastValidPosition();
}

void ARLevelController::SetScale(float val) {
    if (ARSceneManager* manager = _arSceneManager.Get()) manager->SetScale(val);
}

void ARLevelController::CloseScene() { CloseLevel(SceneID::MainMenu); }

void ARLevelController::OnInfoToggleStateChange(bool isSelected) {
    LevelController::OnInfoToggleStateChange(isSelected);
    OnToggleTagsVisiblity.Raise(isSelected);
}

void ARLevelController::OnArScenePlacingStarted() { ARScenePlacingStarted.Raise(); }

// Virtual and called from the subscription, so an experience's override runs on placement. An
// override that skips this base version suppresses both the level's event and the analytics.
void ARLevelController::OnARPlaced() {
    ARScenePlacingFinished.Raise();
    SendPageEvent(AnalyticsEvent::ar_placed);
}

void ARLevelController::OnARSurfaceBecomeValid() { ARScenePlacingBecomeValid.Raise(); }
void ARLevelController::OnARSurfaceBeconeInvalid() { ARScenePlacingBecomeInvalid.Raise(); }
void ARLevelController::OnARNeedsGroundLevelSet() { ARSceneNeedGroundLevelSet.Raise(); }

void ARLevelController::OnARGroundLevelSet() {
    ARSceneGroundLevelSet.Raise();
    // The level's event goes out every time, the analytics only once per controller: setting the
    // ground three times raises three events and sends one ar_ground_set.
    if (_groundEventSent) return;
    _groundEventSent = true;
    SendPageEvent(AnalyticsEvent::ar_ground_set);
}

void ARLevelController::BeforeCloseLevel() {
    SendPageEvent(AnalyticsEvent::scene_exit);
    // Disconnecting is harmless when the scene manager is already gone.
    for (Rv::ScopedConnection& c : _handlers) c.Disconnect();
    // The handlers are dropped before the base class closes the level, so placement events raised
    // during the closing no longer reach this controller.
    LevelController::BeforeCloseLevel();
}

}  // namespace Tenvar
