#pragma once
// The walk-in portal: a life-size doorway placed in the room, through which a Mars environment
// (the present or the future one) is seen; walking through it puts the viewer inside, where
// they jump between tagged locations. The viewer is moved by moving the AR rig.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ar/ARLevelController.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "services/localization/LocalizationLabelType.h"

namespace Rv {
class AudioClip;
class AudioSource;
}  // namespace Rv

class GameplayViewMoonPortal;
class PortalExperienceLocation;

namespace Tenvar {

class ARPortalLevelController : public ARLevelController {
public:
    enum class PortalEnviro { NONE = 0, PRESENT = 1, FUTURE = 2 };
    /// Below 20: the future environment; from 20 up: the present one.
    enum class Locations {
        NONE = 0,
        FUTURE_BASECAMP = 1,
        FUTURE_SCIENCE_MODULE = 2,
        FUTURE_HABITAT = 3,
        FUTURE_ASTROBIOLOGY_LAB = 4,
        FUTURE_REGOLITH_COLLECTION = 5,
        FUTURE_SOLAR_POWER = 6,
        FUTURE_EXPLORATION_VEHICLE = 7,
        FUTURE_PROPELLANT_PRODUCTION = 8,
        FUTURE_GREENHOUSE = 9,
        PRESENT_PERS_MOVEMENT = 20,
        PRESENT_PERS_DRILL = 21,
        PRESENT_PERS_DIRTY = 22,
        PRESENT_INGENUITY = 23,
        PRESENT_MOUNTAINS = 24,
        PRESENT_SUNSET = 25,
    };

    /// What the screen's fade says on a jump, and for how long.
    struct LocationChangeFade {
        std::optional<LocalizationLabelType> label;  ///< none: no text
        float duration = 0.5f;
    };

    static constexpr float kLongFade = 2.0f;
    static constexpr float kShortFade = 0.5f;
    /// The jump waits this long under the fade before it moves the viewer.
    static constexpr float kJumpDelay = 0.5f;
    static constexpr float kMusicFadeIn = 5.0f;

    Rv::Event<PortalEnviro> OnCurrentEnviroChange;
    Rv::Event<const std::string&, float> OnLocationChangeBegin;
    Rv::Event<Locations> OnLocationChange;
    Rv::Event<> OnEnterPortal;
    Rv::Event<> OnExitPortal;

    // Scene data.
    Rv::Ref<Rv::GameObject> _cameraStencilMask;
    Rv::Ref<Rv::GameObject> _portal;
    Rv::Vector3 _portalOffsetInExperiments{0.0f, 0.0f, -1.5f};
    Rv::Ref<Rv::GameObject> _perseveranceLandingIntro;
    Rv::Ref<Rv::GameObject> _presentEnviro;
    Rv::Ref<Rv::GameObject> _futureEnviro;
    std::shared_ptr<const Rv::AudioClip> _introClip;
    std::shared_ptr<const Rv::AudioClip> _loopClip;
    Rv::Ref<Rv::AudioSource> _backgroundMusic;
    std::vector<Rv::Ref<PortalExperienceLocation>> _experiences;  ///< in navigation order

    /// Set by the view when it initializes.
    Rv::Ref<GameplayViewMoonPortal> GameplayView;

    [[nodiscard]] PortalEnviro CurrentEnviro() const noexcept { return _currentEnviro; }
    [[nodiscard]] bool IsPlayerInsidePortal() const noexcept { return _isPlayerInsidePortal; }
    [[nodiscard]] bool WasPlayerInsidePortal() const noexcept { return _wasPlayerInsidePortal; }
    [[nodiscard]] PortalExperienceLocation* CurrentLocation() const noexcept { return _currentLocation.Get(); }
    /// A jump is under way (between its start and the move of the viewer).
    [[nodiscard]] bool IsJumping() const noexcept { return _teleportRoutine.IsRunning(); }

    void TriggerOnEnterPortal();
    void TriggerOnExitPortal();
    void SwitchToPresentEnviro();
    void SwitchToFutureEnviro();
    /// Starts the jump routine; a jump already under way is replaced by this one.
    void TeleportToLocation(Locations location);
    void TeleportToLocation(int location) { TeleportToLocation(static_cast<Locations>(location)); }
    [[nodiscard]] Locations GetLocationAtIndex(int index) const;
    [[nodiscard]] bool NextSpotExist() const noexcept;
    [[nodiscard]] bool PrevSpotExist() const noexcept;
    [[nodiscard]] int GetCurrentSpotID() const noexcept { return _currentSpotID; }
    [[nodiscard]] int GetSpotsLength() const noexcept { return static_cast<int>(_experiences.size()); }
    void FocusOnNextSpot();
    void FocusOnPrevSpot();

    /// The fade of a jump from `current` (NONE: from no location) to `target`: the other era's
    /// name for 2 s when the era changes (or from nowhere into the future), else no text for 0.5 s.
    [[nodiscard]] static LocationChangeFade FadeFor(Locations current, Locations target) noexcept;
    [[nodiscard]] static bool IsFuture(Locations location) noexcept {
        return static_cast<int>(location) < 20;
    }
    /// Moves and turns `rig` so that `camera` (below it) stands on `target` horizontally, the
    /// rig's floor at the target's height, facing the target's forward direction (about world up).
    static void MoveRigTo(Rv::Transform& rig, const Rv::Transform& camera, const Rv::Transform& target);
    /// Turns `t` about world up by `degrees` round `pivot`.
    static void RotateAroundUp(Rv::Transform& t, const Rv::Vector3& pivot, float degrees);

protected:
    void Initialize() override;
    void BeforeCloseLevel() override;

private:
    void OnPlacingStarted();
    void OnPlaced();
    void SetStencilMask(bool on);
    void LeaveCurrentLocation();
    void HideLandingIntro();
    void ArriveAt(Locations location);
    static Rv::Routine TeleportRoutine(Rv::Ref<ARPortalLevelController> self, Locations location);

    PortalEnviro _currentEnviro = PortalEnviro::NONE;
    int _currentSpotID = -1;
    bool _isPlayerInsidePortal = false;
    bool _wasPlayerInsidePortal = false;
    bool _enterPortalEventSent = false;
    Rv::Ref<PortalExperienceLocation> _currentLocation;
    Rv::RoutineHandle _teleportRoutine;
    Rv::RoutineHandle _musicRoutine;
    Rv::ScopedConnection _placingStartedConnection;
    Rv::ScopedConnection _placedConnection;
};

std::string_view EnumName(ARPortalLevelController::PortalEnviro e) noexcept;
std::string_view EnumName(ARPortalLevelController::Locations l) noexcept;

}  // namespace Tenvar
