#pragma once
// The orbit game's stage: the Earth, the Moon with its target ring, the overshoot boundary and the
// spacecraft with its spent stage, laid out in the x-z plane with these values.
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "experiences/orbit/SatelliteSettings.h"

namespace Rv {
class GameObject;
}

namespace Tenvar {

class GravitySource;
class MoonBehaviour;
class SatelliteControler;
class SatelliteSegmentBehaviour;
class SatelliteView;
class VictoryAreaBehaviour;
class VictoryAreaIndicator;

/// The scene data of the stage, in the root's space (units: the stage is about 20 across).
namespace OrbitWorldData {
inline constexpr Rv::Vector3 EarthPosition{-5.0f, 0.0f, 0.0f};
inline constexpr float EarthRadius = 1.0f;
inline constexpr float EarthGravity = 10.0f;
/// The Earth pulls all the way to the Moon: the transfer coasts to its far point beside the Moon,
/// slow, wherever along the orbit it started, so the timing of the burn is forgiving.
inline constexpr float EarthGravityReach = 14.0f;
inline constexpr Rv::Vector3 MoonPosition{5.0f, 0.0f, 0.0f};
inline constexpr float MoonRadius = 0.3f;
inline constexpr float MoonGravity = 2.0f;
inline constexpr float MoonGravityReach = 4.5f;
/// Fraction of a source's reach over which it pulls at full strength; beyond, it eases to 0.
inline constexpr float GravityProfileKnee = 0.6f;
inline constexpr float RingInnerRadius = 1.5f;
inline constexpr float RingOuterRadius = 2.5f;
/// The craft starts this far from the Earth's centre, on the side of -z.
inline constexpr float StartOrbitRadius = 2.5f;
/// Walls of the overshoot boundary at x = ±this and z = ±BoundaryHalfDepth.
inline constexpr float BoundaryHalfWidth = 9.5f;
inline constexpr float BoundaryHalfDepth = 7.0f;
inline constexpr float Fuel = 40.0f;
/// Where along the starting orbit, in degrees from the start point in the direction of flight, the
/// departure point is marked: a burn of `SuggestedBurn` seconds begun as the craft passes it (or up
/// to half a second later) carries the craft to the Moon's ring. It comes round once an orbit.
inline constexpr float DepartureMarkerAngle = 211.0f;
inline constexpr float SuggestedBurn = 2.2f;
/// The rocket stage's push, in parts of the speed per second: gentle, so a tenth of a second
/// more or less burn changes the transfer only a little.
inline constexpr float ForwardImpulse = 0.1f;
}  // namespace OrbitWorldData

/// What the level needs to hold on to.
struct OrbitWorld {
    Rv::Ref<SatelliteView> satellite;
    Rv::Ref<SatelliteControler> controler;
    Rv::Ref<SatelliteSegmentBehaviour> stage;
    Rv::Ref<MoonBehaviour> moon;
    Rv::Ref<VictoryAreaBehaviour> victoryArea;
    Rv::Ref<VictoryAreaIndicator> indicator;
    Rv::Ref<GravitySource> earthGravity;
    Rv::Ref<GravitySource> moonGravity;
};

/// The settings the shipped craft flies with.
[[nodiscard]] std::shared_ptr<const SatelliteSettings> MakeShippedSatelliteSettings();

/// Builds the stage under `root`. The craft is built but neither initialised nor launched: the
/// level calls `SatelliteView::InitialiseSatellite` and `RestartSatellite` once the scene is placed.
OrbitWorld BuildOrbitWorld(Rv::GameObject& root);

}  // namespace Tenvar
