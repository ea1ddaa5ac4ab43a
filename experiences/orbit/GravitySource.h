#pragma once
// A body that pulls the craft with an inverse-square force, shaped by a profile over distance and
// gone beyond a cut-off distance.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "experiences/orbit/OrbitInfo.h"

namespace Tenvar {

class ISatellite;

class GravitySource final : public Rv::Component {
public:
    enum class GravityType { Earth = 0, Moon = 1 };

    // Scene data.
    float _gravity = 10.0f;
    GravityType _type = GravityType::Earth;
    /// Direction of the circular orbit the craft starts on.
    bool _counterClockwise = true;
    float _gravityScaleMaxValue = 100.0f;
    /// Beyond this distance the source has no effect.
    float _gravityScaleMaxDistance = 2.0f;
    /// Scale over the normalized distance 0..1.
    Rv::AnimationCurve _gravityScaleProfile = Rv::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);

    [[nodiscard]] float Gravity() const noexcept { return _gravity; }
    [[nodiscard]] GravityType Type() const noexcept { return _type; }
    /// Made afresh at every launch; empty before the first.
    [[nodiscard]] OrbitInfo* GetOrbitInfo() noexcept { return _orbitInfo ? &*_orbitInfo : nullptr; }

    /// A fresh orbit for this launch, in this source's direction.
    void StartOrbit(const ISatellite& satellite);
    /// Profile scale at the craft's distance (0 out of range).
    [[nodiscard]] float GetGravityScale(const ISatellite& satellite) const;
    [[nodiscard]] float GetGravityScale(float dist) const;
    /// Strength times the profile scale.
    [[nodiscard]] float GetScaledGravity(const ISatellite& satellite) const;
    [[nodiscard]] float GetScaledGravity(float dist) const;

    /// Velocity change of one step of `dt` seconds for a body at `bodyPosition`, with the profile
    /// read at the craft's `Position`. Zero at the centre.
    [[nodiscard]] Rv::Vector3 PullOver(const ISatellite& satellite, const Rv::Vector3& bodyPosition,
                                       float dt) const;

private:
    std::optional<OrbitInfo> _orbitInfo;
};

[[nodiscard]] std::string_view EnumName(GravitySource::GravityType t) noexcept;

}  // namespace Tenvar
