#pragma once
// The rover: a six-wheeled machine under rigid-body physics with its health (lost on rocks and
// off the marked path), its parts (movement, audio, animator, camera device, spots) and the
// antenna's data-sending effect.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "experiences/mars_exploration/MachineController.h"
#include "experiences/mars_landing/LandingTypes.h"

namespace Rv {
class Collider;
class ParticleSystem;
}  // namespace Rv

namespace Tenvar {

class RoverAnimator;
class RoverAudio;
class RoverMovement;
class RoverWheel;

/// The mast head of the rover (science tasks); a part the rover initializes when present.
class RoverCameraDevice;
/// The rover's own hotspots (the rovers overview); a part the rover initializes when present.
class RoverSpots;

class RoverController final : public MachineController {
public:
    static constexpr float kRockDamage = 0.03f;

    Rv::Event<glm::vec3> onPositionChange;
    Rv::Event<float> onHealthChange;
    Rv::Event<> onRockTriggered;

    // Scene data.
    RoverType _roverType = RoverType::PERSEVERANCE;
    Rv::Ref<RoverMovement> _movement;
    Rv::Ref<RoverAnimator> _animator;
    Rv::Ref<Rv::Component> _cameraDevice;  ///< a RoverCameraDevice when the rover has one
    Rv::Ref<Rv::Component> _spots;         ///< a RoverSpots when the rover has them
    Rv::Ref<RoverAudio> _audio;
    bool _ignoreDamage = false;
    Rv::Ref<Rv::ParticleSystem> _uhfAntenaParticles;

    [[nodiscard]] RoverType Type() const noexcept { return _roverType; }
    [[nodiscard]] RoverMovement* Movement() const noexcept { return _movement.Get(); }
    [[nodiscard]] RoverAnimator* Animator() const noexcept { return _animator.Get(); }
    [[nodiscard]] Rv::Component* CameraDevice() const noexcept { return _cameraDevice.Get(); }
    [[nodiscard]] Rv::Component* Spots() const noexcept { return _spots.Get(); }
    [[nodiscard]] RoverAudio* Audio() const noexcept { return _audio.Get(); }
    [[nodiscard]] float Health() const noexcept { return _health; }
    [[nodiscard]] const std::vector<Rv::Ref<RoverWheel>>& Wheels() const noexcept { return _roverWheels; }

    void Initialize() override;
    void SetControlEnabled(bool val) override;
    void Damage(float val);
    void OnRockTriggered(Rv::Collider& other);
    void EnableUHFAntenaFx(bool val);
    void AnimationInitializeRover() { Initialize(); }

protected:
    void Update() override;

private:
    float _health = 1.0f;
    std::vector<Rv::Ref<RoverWheel>> _roverWheels;
};

}  // namespace Tenvar
