#pragma once
// The spent upper stage: hangs under the craft until separation, then drifts away on its own
// (slowing down, tumbling, shrinking) until it fades out or hits something.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace Rv {
class Rigidbody;
}

namespace Tenvar {

class SatelliteSegmentBehaviour final : public Rv::Component {
public:
    static constexpr std::array<float, 5> _rayDir{0.0f, 90.0f, 30.0f, -30.0f, -90.0f};
    static constexpr std::array<float, 5> _rayLen{0.8f, 0.3f, 0.5f, 0.5f, 0.3f};
    /// Seconds after separation before the fade starts, and before the tumble starts.
    static constexpr float FadeDelay = 3.0f;
    static constexpr float RotateDelay = 0.3f;
    /// Seconds from a hit to the stage's disappearance.
    static constexpr float HitDelay = 0.1f;

    // Scene data.
    Rv::Prefab _explosionFX;
    Rv::AnimationCurve _fadeAwayPath = Rv::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float _fadeAwayDuration = 2.0f;
    Rv::AnimationCurve _slowDownPath = Rv::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.5f);
    float _slowDownDuration = 2.0f;

    /// Back under `parent` at its local origin, whole and active; any flight is ended.
    void Restart(Rv::Transform& parent);
    /// Detaches (world pose kept) and flies off on its own body with `velocity`.
    void Separate(const Rv::Vector3& velocity);

    [[nodiscard]] bool IsSeparated() const noexcept { return _isSeparated; }
    [[nodiscard]] Rv::Rigidbody* Body() const noexcept { return _rigidbody.Get(); }

private:
    static Rv::Routine CollisionTest(Rv::Ref<SatelliteSegmentBehaviour> self);
    static Rv::Routine SlowDown(Rv::Ref<SatelliteSegmentBehaviour> self, Rv::Vector3 startVelocity);
    static Rv::Routine FadeAway(Rv::Ref<SatelliteSegmentBehaviour> self);
    static Rv::Routine Rotate(Rv::Ref<SatelliteSegmentBehaviour> self);
    static Rv::Routine HitSequence(Rv::Ref<SatelliteSegmentBehaviour> self, Rv::Vector3 point);

    void StopFlightRoutines() noexcept;
    void OnHit(const Rv::Vector3& point);

    Rv::Ref<Rv::Rigidbody> _rigidbody;  // added at separation
    Rv::Ref<Rv::GameObject> _craft;     // the body it hung from: its rays never hit it
    bool _isSeparated = false;
    Rv::RoutineHandle _collisionRoutine;
    Rv::RoutineHandle _slowDownRoutine;
    Rv::RoutineHandle _fadeAwayRoutine;
    Rv::RoutineHandle _rotateRoutine;
};

}  // namespace Tenvar
