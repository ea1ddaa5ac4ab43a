#pragma once
// One tagged location of the portal's environments: the viewer's pose there, up to three
// animated objects (reset and restarted on entry), a static model shown while the location is
// not active, its sound and an object shown and pulsed for a few seconds on entry.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "experiences/portal_and_models/ARPortalLevelController.h"

namespace Rv {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace Rv
class MaterialHighlight;

class PortalExperienceLocation : public Rv::Component {
public:
    using Locations = Tenvar::ARPortalLevelController::Locations;

    /// How long the highlighted object stays on entry.
    static constexpr float kShowSeconds = 5.0f;

    // Scene data.
    Locations location = Locations::NONE;
    Rv::Ref<Rv::GameObject> teleportLocation;  ///< the viewer's target pose
    Rv::Ref<Rv::Animator> animator;
    Rv::Ref<Rv::Animator> animator2;
    Rv::Ref<Rv::Animator> animator3;
    Rv::Ref<Rv::GameObject> staticModel;
    Rv::Ref<MaterialHighlight> materialHighlight;
    Rv::Ref<Rv::GameObject> tooltipPosition;
    std::shared_ptr<const Rv::AudioClip> audioClip;
    Rv::Ref<Rv::GameObject> goToShow;

    void EnterLocation();
    void ExitLocation();

    [[nodiscard]] bool IsEntered() const noexcept { return _entered; }
    [[nodiscard]] Rv::AudioSource* Audio() const noexcept { return _audioSource.Get(); }
    [[nodiscard]] bool IsHidePending() const noexcept { return _hideRoutine.IsRunning(); }

protected:
    /// Set up on creation, so a jump that enters the location before its first frame finds
    /// the poses and the sound source ready.
    void Awake() override;

private:
    struct Pose {
        Rv::Vector3 position{0.0f};
        Rv::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    [[nodiscard]] std::array<Rv::Animator*, 3> Animators() const noexcept;
    void HideGO();
    void CancelHide();

    std::array<Pose, 3> _initialPoses{};
    Rv::Ref<Rv::AudioSource> _audioSource;
    Rv::RoutineHandle _hideRoutine;
    bool _entered = false;
};
