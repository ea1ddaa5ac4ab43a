// The shipped rover on its generated ground, with the engine's wheels: let go of, it stays where it
// stopped on the slope; driven with the stick straight ahead, it keeps its heading.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "experiences/mars_exploration/MarsExplorationWorld.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverMovement.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

using ShippedRoverTest = Rv::Testing::EngineFixture;

TEST_F(ShippedRoverTest, ParkedItStaysOnTheSlopeAndDrivenStraightItKeepsItsHeading) {
    const MarsExplorationWorld world = BuildMarsExplorationWorld(Make("Stage"));
    ASSERT_TRUE(world.rover && world.rover->Movement());
    RoverMovement& movement = *world.rover->Movement();
    Rv::Transform& rover = world.rover->GetTransform();
    Seconds(2.0);  // settled on its springs, the stick centred: braked
    const glm::vec3 parked = rover.Position();
    Seconds(10.0);
    EXPECT_LT(glm::distance(rover.Position(), parked), 0.002f) << "it crept downhill";

    movement.Enable();
    movement.SetMovementInput({0.0f, 1.0f});
    const glm::vec3 heading = rover.Forward();
    Seconds(3.0);
    EXPECT_GT(glm::distance(rover.Position(), parked), 0.3f) << "it did not drive";
    EXPECT_LT(std::abs(Rv::SignedAngle(heading, rover.Forward(), rover.Up())), 2.0f) << "it pulled to a side";
}

}  // namespace
}  // namespace Tenvar
