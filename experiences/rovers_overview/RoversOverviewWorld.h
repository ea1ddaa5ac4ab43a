#pragma once
// The rovers overviews' stage: Perseverance, Opportunity and Sojourner built from simple shapes at
// their true sizes to one another (3 m, 1.6 m and 0.65 m long), each with its hotspots (the camera's
// pose, the parts that pulse, the animation), the Ingenuity helicopter, and a patch of Mars ground
// with a few rocks to drive on.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace Rv {
class GameObject;
class Renderer;
class Transform;
}  // namespace Rv

namespace Tenvar {

class HelicopterController;
class RoverController;

struct RoversOverviewWorld {
    /// The ground the wheels and the helicopter's height sensor stand on.
    static constexpr int kGroundLayer = 28;
    /// The rovers' size on the stage: Perseverance is this many stage units long.
    static constexpr float kPerseveranceLength = 0.46f;
    /// Where the ground's top lies: rovers put at height 0 drop the last bit onto their wheels.
    static constexpr float kGroundTop = -0.09f;

    Rv::Ref<RoverController> perseverance;
    Rv::Ref<RoverController> opportunity;
    Rv::Ref<RoverController> sojourner;
    Rv::Ref<HelicopterController> ingenuity;  ///< only when asked for
    Rv::Ref<Rv::Renderer> ground;
    /// The flat view's camera pose with no rover chosen (all three in sight).
    Rv::Ref<Rv::Transform> defaultView;
};

struct RoversOverviewLayout {
    /// Side by side for the flat view; all at the centre for driving (the level hides all but one).
    bool sideBySide = false;
    bool withHelicopter = false;
    float groundRadius = 1.6f;
};

RoversOverviewWorld BuildRoversOverviewWorld(Rv::GameObject& stage, const RoversOverviewLayout& layout);

}  // namespace Tenvar
