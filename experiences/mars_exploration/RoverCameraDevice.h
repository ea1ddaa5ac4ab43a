#pragma once
// The rover's mast head: pans (about its local y axis) and tilts (about its local x axis)
// towards a point or towards the user's camera at a bounded speed, carries the laser and the
// microphone's effect, and plays the mast's motor sound while it moves.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "experiences/mars_exploration/MachineController.h"

namespace Rv {
class ParticleSystem;
class Transform;
}  // namespace Rv

namespace Tenvar {

class RoverController;
class RoverSupercamRay;

class RoverCameraDevice final : public Rv::Component, public IMachineComponent {
public:
    /// A pan or tilt target closer than this does not start a move.
    static constexpr float kStartThreshold = 10.0f;
    static constexpr float kMaxPanSpeed = 60.0f;  ///< degrees per second
    static constexpr float kMinPanSpeed = 20.0f;
    static constexpr float kPanDone = 0.5f;
    static constexpr float kTiltSpeed = 0.3f * 60.0f;  ///< degrees per second
    static constexpr float kTiltDone = 0.1f;

    // Scene data.
    Rv::Ref<Rv::Transform> _cameraRootH;
    Rv::Ref<Rv::Transform> _deviceRootH;
    Rv::Ref<Rv::Transform> _deviceRootV;
    glm::vec2 _horizontalMaxAngles{0.0f};  ///< not used
    Rv::Ref<RoverSupercamRay> _roverSupercamRay;
    Rv::Ref<Rv::ParticleSystem> _microphoneParticles;
    /// The camera head's pan relative to the device's: fixed by the rover model.
    float _cameraRootOffsetY = -56.79263f + 180.0f;

    [[nodiscard]] MachineController* Owner() const override { return _owner.Get(); }
    [[nodiscard]] RoverSupercamRay* SupercamRay() const noexcept { return _roverSupercamRay.Get(); }
    void Initialize(MachineController& owner) override;
    void EnableFollowPlayerCamera() noexcept { _isFollowPlayerCameraEnabled = true; }
    void DisableFollowPlayerCamera() noexcept;
    /// (0, 0, 0) counts as no point.
    void EnableLookAtPosition(const glm::vec3& p) noexcept { _lookAtPosition = p; }
    void DisableLookAtPosition() noexcept;
    void EnableMicrophoneFx(bool on);

    [[nodiscard]] const glm::vec3& LookAtPosition() const noexcept { return _lookAtPosition; }
    [[nodiscard]] float TargetY() const noexcept { return _targetY; }
    [[nodiscard]] float TargetX() const noexcept { return _targetX; }
    [[nodiscard]] float DefaultY() const noexcept { return _defaultY; }
    [[nodiscard]] float DefaultX() const noexcept { return _defaultX; }
    [[nodiscard]] bool IsPanning() const noexcept { return _animYInProgress; }
    [[nodiscard]] bool IsTilting() const noexcept { return _animXInProgress; }
    /// The local pan (Euler y) and tilt (Euler x) angles, 0..360 degrees.
    [[nodiscard]] float PanAngle() const;
    [[nodiscard]] float TiltAngle() const;
    /// The pan and tilt that would aim at `p` (the current angles when a root is missing).
    [[nodiscard]] float PanAngleTowards(const glm::vec3& p) const;
    [[nodiscard]] float TiltAngleTowards(const glm::vec3& p) const;

protected:
    void Update() override;

private:
    bool UpdatePan(float dt);
    bool UpdateTilt(float dt);

    Rv::Ref<MachineController> _owner;
    Rv::Ref<RoverController> _roverController;
    float _defaultY = 0.0f;
    float _targetY = 0.0f;
    bool _animYInProgress = false;
    float _defaultX = 0.0f;
    float _targetX = 0.0f;
    bool _animXInProgress = false;
    bool _isFollowPlayerCameraEnabled = false;
    glm::vec3 _lookAtPosition{0.0f};
};

/// The mast head of the mission's rover, or nullptr.
[[nodiscard]] RoverCameraDevice* MastOf(const RoverController* rover);

}  // namespace Tenvar
