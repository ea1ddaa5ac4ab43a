#pragma once
// The level controller of every AR scene: owns the scene's ARSceneManager, keeps it disabled until
// placement starts, republishes its placement events as the level's own, counts AR plays and sends
// the AR usage analytics.
#include <array>
#include <functional>

#include "ar/ARSceneManager.h"
#include "core/level/LevelController.h"
#include "engine/core/Event.h"

namespace Rv {
class ARRig;
}

namespace Tenvar {

class ARLevelController : public LevelController {
public:
    Rv::Event<> ARScenePlacingStarted;
    Rv::Event<> ARScenePlacingFinished;
    Rv::Event<> ARScenePlacingBecomeValid;
    Rv::Event<> ARScenePlacingBecomeInvalid;
    Rv::Event<> ARSceneGroundLevelSet;
    Rv::Event<> ARSceneNeedGroundLevelSet;
    Rv::Event<bool> OnToggleTagsVisiblity;

    /// Scene data; may be empty (the face-filter scene has no placement).
    Rv::Ref<ARSceneManager> _arSceneManager;
    /// Switches the info toggle of the AR screens' main view; the AR screens wire it.
    std::function<void(bool)> setInfoToggleState;
    /// Asks the AR screens to show the experience's tips (games call it when they restart after
    /// repeated failures); the AR screens wire it, empty without them.
    std::function<void()> showTips;

    /// The current scale of the scene manager (1 without one).
    [[nodiscard]] float SceneScale() const noexcept;
    [[nodiscard]] float SceneNormalizedScale() const noexcept { return 1.0f / SceneScale(); }
    /// The object carrying the scene manager; others move the viewer through it.
    [[nodiscard]] Rv::ARRig* ARRig() const noexcept { return _arRig.Get(); }
    [[nodiscard]] bool IsGroundLevelSet() const noexcept;

    /// Enables or disables the scene manager; sends `ar_warning_accepted` on every call.
    void EnableArSceneManager(bool state);
    void EnableARRaycasting(bool state);
    void SetGroundLevel();
    void PlaceARScene();
    void SetScale(float val);
    /// Closes the level with the main menu next.
    void CloseScene();

    void OnInfoToggleStateChange(bool isSelected) override;
    /// Raises `ARScenePlacingFinished`, then sends `ar_placed`. Experiences start their gameplay
    /// here, calling the base.
    virtual void OnARPlaced();

protected:
    void Awake() override;
    void Initialize() override;
    void BeforeCloseLevel() override;

private:
    void OnArScenePlacingStarted();
    void OnARSurfaceBecomeValid();
    void OnARSurfaceBeconeInvalid();
    void OnARNeedsGroundLevelSet();
    void OnARGroundLevelSet();
    static void SendPageEvent(AnalyticsEvent type);

    Rv::Ref<Rv::ARRig> _arRig;
    bool _groundEventSent = false;
    std::array<Rv::ScopedConnection, 6> _handlers;
};

}  // namespace Tenvar
