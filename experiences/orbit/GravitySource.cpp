/*
 * Computes how strongly a body pulls at a given distance and keeps the orbit made for the current
 * launch. The profile scale feeds the scaled gravity, which PullOver turns into a velocity change.
 */
#include "experiences/orbit/GravitySource.h"

#include "engine/core/GameObject.h"
#include "experiences/orbit/ISatellite.h"

namespace Tenvar {

std::string_view EnumName(GravitySource::GravityType t) noexcept {
    switch (t) {
        case GravitySource::GravityType::Earth:
            return "Earth";
        case GravitySource::GravityType::Moon:
            return "Moon";
    }
    return "";
}

void GravitySource::StartOrbit(const ISatellite& /*satellite*/) {
    // Replaces the previous launch's orbit, so the direction has to be handed over each time.
    _orbitInfo.emplace(Rv::Ref<GravitySource>(this), GetTransform());
    _orbitInfo->InitOrbit(_counterClockwise);
}

float GravitySource::GetGravityScale(const ISatellite& satellite) const {
    return GetGravityScale(glm::distance(GetTransform().Position(), satellite.Position()));
}

float GravitySource::GetGravityScale(float dist) const {
    // A cut-off of 0 or less means no reach at all (and no division by it).
    if (!(_gravityScaleMaxDistance > 0.0f) || dist < 0.0f || dist > _gravityScaleMaxDistance) return 0.0f;
    // With the default values, a distance of 1 reads the profile at 0.5 and gives 1 * 100 = 100;
    // scaled gravity is then 1000.
    return _gravityScaleProfile.Evaluate(dist / _gravityScaleMaxDistance) * _gravityScaleMaxValue;
}

float GravitySource::GetScaledGravity(const ISatellite& satellite) const {
    return GetGravityScale(satellite) * _gravity;
}

float GravitySource::GetScaledGravity(float dist) const {
    return GetGravityScale(dist) * _gravity;
}

// Direction and r² come from `bodyPosition`, but the scale from the craft's own position, so the
// two may differ. With the defaults and both 0.5 away, a 0.02 s step gives 1000 * 0.02 / 0.25 = 80
// towards the centre.
Rv::Vector3 GravitySource::PullOver(const ISatellite& satellite, const Rv::Vector3& bodyPosition,
                                    float dt) const {
    const Rv::Vector3 d = bodyPosition - GetTransform().Position();
    const float r2 = glm::dot(d, d);
    // At the centre the pull has no direction and 1 / r² no value.
    if (!(r2 > Rv::NormalizeEpsilon * Rv::NormalizeEpsilon)) return Rv::Vector3Zero;
    return -Rv::SafeNormalize(d) * GetScaledGravity(satellite) * dt / r2;
}

}  // namespace Tenvar
