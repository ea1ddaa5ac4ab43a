#pragma once
// The circular orbit a gravity source offers the craft at its current distance.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Tenvar {

class GravitySource;

class OrbitInfo {
public:
    OrbitInfo(Rv::Ref<GravitySource> gravitySource, Rv::Transform& gravityPoint);

    void InitOrbit(bool counterClockwise) noexcept { _counterClockwise = counterClockwise; }
    /// Velocity of a circular orbit through `satellitePosition`: tangential, of speed
    /// sqrt(g / r). Zero at the centre, out of range, or for a source that does not pull.
    [[nodiscard]] Rv::Vector3 GetVelocity(const Rv::Vector3& satellitePosition);

    [[nodiscard]] const Rv::Vector3& Distance() const noexcept { return _distance; }
    [[nodiscard]] float Radius() const noexcept { return _radius; }
    [[nodiscard]] bool CounterClockwise() const noexcept { return _counterClockwise; }

private:
    Rv::Ref<GravitySource> _gravitySource;
    Rv::Ref<Rv::GameObject> _gravityPoint;  // the source's object; its transform is the centre
    Rv::Vector3 _distance{0.0f};
    float _radius = 0.0f;
    bool _counterClockwise = true;
};

}  // namespace Tenvar
