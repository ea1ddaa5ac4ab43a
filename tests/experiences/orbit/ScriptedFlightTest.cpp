#include <algorithm>

#include <gtest/gtest.h>

#include "tests/experiences/orbit/OrbitFixture.h"

namespace Tenvar {
namespace {

namespace Data = OrbitWorldData;

/// A flight as a person plays it, in frames after the launch: a burn towards the Moon, the
/// separation, and a braking burn near the Moon. The engine button also holds the ring's count,
/// as the level's button does.
struct FlightPlan {
    const char* name;
    int burnStart, burnEnd, separation, brakeStart, brakeEnd;
};

class ScriptedFlightTest : public Testing::OrbitFixture, public ::testing::WithParamInterface<FlightPlan> {
protected:
    void Press() {
        world.victoryArea->Hold(true);
        ASSERT_EQ(view().AccelerateBtnDown(), SatelliteView::BurnStarted);
    }
    void Release() {
        world.victoryArea->Hold(false);
        view().AccelerateBtnUp();
    }
};

TEST_P(ScriptedFlightTest, AWellTimedFlightIsCapturedIntoTheRingAndWins) {
    const FlightPlan& plan = GetParam();
    Launch();
    float closestToMoon = 1e9f;
    float widestWhileCounting = 0.0f;
    int frame = 0;
    for (; frame < 60 * 60 && fullOrbits == 0 && destroyed.empty(); ++frame) {
        if (frame == plan.burnStart || frame == plan.brakeStart) Press();
        if (frame == plan.burnEnd || frame == plan.brakeEnd) Release();
        if (frame == plan.separation) {
            ASSERT_TRUE(view().StageSeparationBtn());
        }
        Frame();
        const float r = DistanceTo(*world.moonGravity);
        closestToMoon = std::min(closestToMoon, r);
        if (frame > plan.brakeEnd && world.victoryArea->IsCounting())
            widestWhileCounting = std::max(widestWhileCounting, r);
    }
    ASSERT_TRUE(destroyed.empty()) << "crashed with cause " << destroyed.front() << " at frame " << frame;
    ASSERT_EQ(fullOrbits, 1) << "no full orbit by frame " << frame << "; closest to the Moon "
                             << closestToMoon;
    EXPECT_LT(frame, 60 * 40);                                     // about half a minute of play
    EXPECT_GT(closestToMoon, Data::MoonRadius + 0.15f);            // a low pass, clear of the surface
    EXPECT_LT(widestWhileCounting, Data::RingOuterRadius + 0.2f);  // the whole turn inside the ring
    EXPECT_EQ(separations, 1);
    EXPECT_GT(craft().Model().CurrFuel(), 0.0f);
    EXPECT_TRUE(world.victoryArea->IsSuccess());
    Seconds(5.0);  // the win is reported once; the craft keeps circling
    EXPECT_EQ(fullOrbits, 1);
    EXPECT_TRUE(destroyed.empty());
}

// The burn comes as the craft passes the departure marker on the Earth's far side (4.6 s after
// the launch) or a little later; the brake as the ring lights up round the Moon.
INSTANTIATE_TEST_SUITE_P(ShippedStage, ScriptedFlightTest,
                         ::testing::Values(FlightPlan{"AtTheMarker", 276, 408, 440, 1030, 1048},
                                           FlightPlan{"Central", 288, 420, 450, 1040, 1058},
                                           FlightPlan{"LongerBurn", 282, 420, 450, 1040, 1058}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Tenvar
