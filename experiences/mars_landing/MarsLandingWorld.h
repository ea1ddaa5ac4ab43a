#pragma once
// The landing scene's content: the Mars ground (two leapfrogging chunks over the scrolling
// terrain) and the two landings, each a tree of simple shapes moved by one keyframed
// "PhasesAnimation" whose events end the phases. Perseverance comes down with the sky crane,
// Opportunity on airbags; between them every interaction kind is used.
#include "engine/core/GameObject.h"

namespace Tenvar {

class AnimationPhasesController;
class MarsLander;
class MarsSurfaceScroller;
class ScrollingTerrain;

struct MarsLandingWorld {
    Rv::Ref<AnimationPhasesController> perseverance;
    Rv::Ref<AnimationPhasesController> opportunity;
    Rv::Ref<MarsSurfaceScroller> surface;
    Rv::Ref<ScrollingTerrain> terrain;
};

/// Seconds into "PhasesAnimation" at which each landing's phases end, in order (the last one is
/// the touchdown); the scene's clips are built from these.
struct LandingTimeline {
    static constexpr float Perseverance[] = {3.0f, 6.0f, 9.0f, 12.0f, 15.0f, 19.0f, 22.0f, 25.0f};
    static constexpr float Opportunity[] = {3.0f, 6.0f, 9.0f, 12.0f, 15.0f, 18.0f, 23.0f, 26.0f};
};

/// The ground layer the aim's rays hit and the height layer the terrain camera renders.
inline constexpr int kMarsGroundLayer = 10;

MarsLandingWorld BuildMarsLandingWorld(Rv::GameObject& root);

}  // namespace Tenvar
