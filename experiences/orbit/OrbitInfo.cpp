#include "experiences/orbit/OrbitInfo.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "experiences/orbit/GravitySource.h"

namespace Tenvar {

OrbitInfo::OrbitInfo(Rv::Ref<GravitySource> gravitySource, Rv::Transform& gravityPoint)
    : _gravitySource(std::move(gravitySource)), _gravityPoint(&gravityPoint.GetGameObject()) {}

Rv::Vector3 OrbitInfo::GetVelocity(const Rv::Vector3& satellitePosition) {
    if (!_gravitySource || !_gravityPoint) return Rv::Vector3Zero;
    _distance = satellitePosition - _gravityPoint->GetTransform().Position();
    _radius = glm::length(_distance);
    const Rv::Vector3 n = Rv::SafeNormalize(_distance);
    const Rv::Vector3 tangent = Rv::AngleAxis(_counterClockwise ? -90.0f : 90.0f, Rv::Vector3Up) * n;
    const float g = _gravitySource->Gravity() * _gravitySource->GetGravityScale(_radius);
    // At the centre there is no direction to orbit in, and a source that pushes or does not pull
    // has no circular orbit: both would put NaN into the craft's velocity.
    if (!(_radius > Rv::NormalizeEpsilon) || !(g > 0.0f)) return Rv::Vector3Zero;
    return tangent * std::sqrt(g / _radius);
}

}  // namespace Tenvar
