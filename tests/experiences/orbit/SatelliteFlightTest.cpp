/*
 * Flies the craft through the shipped stage and checks its orbit, burns, fuel, stage separation
 * and crashes. Tests give orders through the view as the buttons do, let frames pass so that
 * physics can act, then read the body, the fuel model and the event counts kept by the fixture. A
 * launch comes before any flight, and a restart must bring back the craft and its stage. The burn
 * and crash tests run once for each row of a table.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "experiences/orbit/CollisionInfo.h"
#include "experiences/orbit/ExplosionBehaviour.h"
#include "experiences/orbit/SatelliteCollider.h"
#include "tests/experiences/orbit/OrbitFixture.h"

namespace Tenvar {
namespace {

namespace Data = OrbitWorldData;

class SatelliteFlightTest : public Testing::OrbitFixture {
protected:
    /// Specific orbital energy round the Earth while inside its full-strength zone.
    float EarthEnergy() {
        // Kinetic energy less g / r, per unit of mass. It stays constant while gravity alone acts,
        // but only where the scale is 1, since the potential term leaves the profile out.
        const float r = DistanceTo(*world.earthGravity);
        return 0.5f * Speed() * Speed() - Data::EarthGravity / r;
    }
    // Looks at root objects only, so an effect counts when its component sits on a root of a
    // loaded scene, not on a child.
    [[nodiscard]] static int Explosions() {
        int n = 0;
        for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
            for (int i = 0; i < scene->RootCount(); ++i)
                if (scene->GetRoot(i)->GetComponent<ExplosionBehaviour>()) ++n;
        return n;
    }
};

TEST_F(SatelliteFlightTest, WithoutBurnsTheCraftStaysOnItsOrbitRoundTheEarth) {
    Launch();
    Frames(2);  // the launch's velocity change lands with the first physics step
    const float speed = Speed();
    // The speed of a circular orbit, sqrt(g / r), with the start radius as r.
    EXPECT_NEAR(speed, std::sqrt(Data::EarthGravity / Data::StartOrbitRadius), 1e-3f);
    const float energy = EarthEnergy();
    float minR = 1e9f, maxR = 0.0f, maxEnergyDrift = 0.0f;
    for (int i = 0; i < 60 * 24; ++i) {  // about three turns
        Frame();
        const float r = DistanceTo(*world.earthGravity);
        minR = std::min(minR, r);
        maxR = std::max(maxR, r);
        maxEnergyDrift = std::max(maxEnergyDrift, std::fabs(EarthEnergy() - energy));
        // It faces where it flies.
        ASSERT_GT(glm::dot(craft().GetTransform().Forward(), glm::normalize(body().Velocity())), 0.999f) << i;
    }
    EXPECT_GT(minR, Data::StartOrbitRadius - 0.05f);
    EXPECT_LT(maxR, Data::StartOrbitRadius + 0.05f);
    // The energy of a circular orbit is -g / (2r), below zero, so the 2 % allowance is taken from
    // its absolute value.
    EXPECT_LT(maxEnergyDrift, 0.02f * std::fabs(energy));
    EXPECT_TRUE(destroyed.empty());
    EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
}

TEST_F(SatelliteFlightTest, BurnsPushAlongTheHeadingBeforeSeparationAndBrakeAfterItUsingFuel) {
    Launch();
    Frames(5);
    const float before = Speed();
    EXPECT_EQ(view().AccelerateBtnDown(), SatelliteView::BurnStarted);
    Seconds(1.0);
    view().AccelerateBtnUp();
    const float boosted = Speed();
    // +10 % of the speed per second, less what the climb costs.
    EXPECT_GT(boosted, before * (1.0f + 0.75f * Data::ForwardImpulse));
    // Fuel goes in physics steps of 10 * 0.02 = 0.2 units, so the tolerance of 0.25 lets the burn
    // be one step longer or shorter than a second.
    EXPECT_NEAR(craft().Model().CurrFuel(), Data::Fuel - 10.0f, 0.25f);
    EXPECT_NEAR(view().GetCurrentFuelLevel(), (Data::Fuel - 10.0f) / Data::Fuel, 0.01f);
    Frames(10);
    const float fuel = craft().Model().CurrFuel();
    EXPECT_NEAR(Speed(), boosted, 0.1f);  // coasting: no fuel, no push
    EXPECT_EQ(fuel, craft().Model().CurrFuel());

    ASSERT_TRUE(view().StageSeparationBtn());
    const float coasting = Speed();
    EXPECT_EQ(view().AccelerateBtnDown(), SatelliteView::BurnStarted);
    Seconds(0.5);
    view().AccelerateBtnUp();
    // Half a second is 25 steps that each keep 0.992 of the speed, about 0.82 in all, well under
    // the 0.9 asked for.
    EXPECT_LT(Speed(), coasting * 0.9f);  // brakes at 40 % per second
    EXPECT_NEAR(craft().Model().CurrFuel(), fuel - 5.0f, 0.25f);
}

// With the sources switched off after launch only the engine changes the velocity: each physics
// step adds velocity * k * step, so a second of burn scales the speed by (1 + k * step)^50.
struct BurnCase {
    bool separated;
    // The share of the velocity added per second, negative for braking. At -0.4 a step of 0.02 s
    // multiplies the speed by 0.992, and fifty of them leave about 0.67 of it.
    float k;
};

class BurnTest : public Testing::OrbitFixture, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(BurnTest, OneSecondUsesTenFuelUnitsAndScalesTheSpeedPerStep) {
    const BurnCase c = GetParam();
    Launch();
    Frames(2);
    if (c.separated) {
        ASSERT_TRUE(view().StageSeparationBtn());
    }
    // Gravity goes only after the launch, because the launch speed is worked out from it: without
    // a pull the craft would get no speed to scale.
    world.earthGravity->_gravity = 0.0f;
    world.moonGravity->_gravity = 0.0f;
    Frames(2);
    const Rv::Vector3 before = body().Velocity();
    const float fuel = craft().Model().CurrFuel();
    ASSERT_EQ(view().AccelerateBtnDown(), SatelliteView::BurnStarted);
    Seconds(1.0);
    view().AccelerateBtnUp();
    const float step = Rv::Time::FixedDeltaTime();
    const float used = fuel - craft().Model().CurrFuel();
    // The number of burning steps is recovered from the fuel used: 10 / (10 * 0.02) = 50. Rounding
    // is needed because the subtraction of floats may land just under a whole number, which a
    // plain cast would cut to 49.
    const int steps = static_cast<int>(std::lround(used / (SatelliteControler::FuelPerSecond * step)));
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(used, 10.0f, 1e-3f);
    const Rv::Vector3 after = body().Velocity();
    EXPECT_NEAR(glm::length(after) / glm::length(before), std::pow(1.0f + c.k * step, 50.0f), 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(after), glm::normalize(before)), 1.0f, 1e-5f);  // along the flight
    Frames(30);
    EXPECT_NEAR(glm::length(body().Velocity()), glm::length(after), 1e-4f);  // coasting
    EXPECT_TRUE(destroyed.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BurnTest,
                         ::testing::Values(BurnCase{false, Data::ForwardImpulse}, BurnCase{true, -0.4f}),
                         [](const ::testing::TestParamInfo<BurnCase>& p) {
                             return std::string(p.param.separated ? "AfterSeparationBrakes" : "BeforeSeparationSpeedsUp");
                         });

TEST_F(SatelliteFlightTest, FuelRunsOutOnceAndAnEmptyOrDeadCraftDoesNotBurn) {
    EXPECT_EQ(view().AccelerateBtnDown(), SatelliteView::NoFuel);  // a model of zeros before launch
    EXPECT_EQ(view().GetCurrentFuelLevel(), 0.0f);
    Launch();
    ASSERT_EQ(view().AccelerateBtnDown(), SatelliteView::BurnStarted);
    // The button stays down for half a second after the tank is empty, so an event raised on each
    // further step would show as a count above 1.
    Seconds(Data::Fuel / SatelliteControler::FuelPerSecond + 0.5);
    EXPECT_EQ(fuelRunOuts, 1);
    // Nobody has released the button: the burn must end by itself when the fuel does.
    EXPECT_FALSE(craft().IsAccelerating());
    // The last step may take more than is left, so the level can end a little below zero.
    EXPECT_LE(craft().Model().CurrFuel(), 0.0f);
    EXPECT_EQ(view().AccelerateBtnDown(), SatelliteView::NoFuel);
    // The tank is still empty here, so the answer below also shows that death is looked at before
    // fuel.
    craft().KillSatellite();
    EXPECT_EQ(view().AccelerateBtnDown(), SatelliteView::CraftDead);
    EXPECT_FALSE(craft().IsAccelerating());
}

TEST_F(SatelliteFlightTest, SeparationRaisesItsEventsOnceAndTheStageFallsAway) {
    Launch();
    Frames(3);
    SatelliteSegmentBehaviour& stage = *world.stage;
    ASSERT_TRUE(view().StageSeparationBtn());
    EXPECT_FALSE(view().StageSeparationBtn());
    EXPECT_TRUE(view().IsSeparated());
    Seconds(1.0);
    EXPECT_EQ(separations, 1);
    EXPECT_TRUE(stage.IsSeparated());
    // The stage now moves by itself: it has no parent and a body of its own. The engine's uniform
    // gravity is off for that body, since it would drag the stage out of the orbit plane.
    EXPECT_EQ(stage.GetTransform().Parent(), nullptr);
    ASSERT_TRUE(stage.Body());
    EXPECT_FALSE(stage.Body()->UseGravity());
    const auto* full = world.controler->GetGameObject().GetComponentInChildren<SatelliteCollider>();
    ASSERT_TRUE(full);
    // The craft changes shape with the separation: the collider for the whole craft gives way to
    // the one for the lander alone.
    EXPECT_FALSE(full->_fullCollider->Enabled());
    EXPECT_TRUE(full->_landerCollider->Enabled());
    const float apart = glm::distance(stage.GetTransform().Position(), Position());
    Seconds(2.0);
    // The gap must still be growing, not just have opened once at the separation.
    EXPECT_GT(glm::distance(stage.GetTransform().Position(), Position()), apart + 0.3f);
    Seconds(4.0);  // faded out
    EXPECT_FALSE(stage.GetGameObject().ActiveSelf());
    EXPECT_EQ(separations, 1);
    EXPECT_TRUE(destroyed.empty());  // the craft's rays never took the stage for an obstacle

    view().RestartSatellite();  // the stage is back under the craft, whole
    Frame();
    EXPECT_TRUE(stage.GetGameObject().ActiveSelf());
    EXPECT_FALSE(stage.IsSeparated());
    // The body made for the free stage has to go on a restart, or the stage would be simulated
    // apart from the craft it hangs under.
    EXPECT_FALSE(stage.Body());
    EXPECT_TRUE(stage.GetTransform().IsChildOf(craft().GetTransform()));
    EXPECT_EQ(stage.GetTransform().LocalScale(), Rv::Vector3One);
    EXPECT_TRUE(full->_fullCollider->Enabled());
    EXPECT_FALSE(view().IsSeparated());
    EXPECT_TRUE(view().StageSeparationBtn());
}

struct CrashCase {
    const char* name;
    Rv::Vector3 from;  ///< where the craft is flung from, heading +x
    int cause;
    bool explodes;
};

// Takes its helpers from the flight fixture and one row of the table for each run.
class SatelliteCrashTest : public SatelliteFlightTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(SatelliteCrashTest, AHitEndsTheFlightOnce) {
    const CrashCase& c = GetParam();
    Launch();
    const Rv::Vector3 start = Position();
    // Fling the craft at the obstacle; its gravity sources bend the path little over this range.
    craft().GetTransform().SetPosition(c.from);
    // At 3 units a second for 1.5 s the craft covers about 4.5, enough for every row, as the
    // obstacles lie at most 3 ahead.
    body().SetVelocity({3.0f, 0.0f, 0.0f});
    Seconds(1.5);
    // Comparing the whole list checks the cause and also that it was reported exactly once.
    ASSERT_EQ(destroyed, std::vector<int>{c.cause});
    EXPECT_EQ(Explosions() > 0, c.explodes);
    EXPECT_FALSE(craft().IsCollisionChecking());
    if (c.explodes) {
        EXPECT_TRUE(craft().IsDeath());
        EXPECT_FALSE(craft().IsOrbiting());
        EXPECT_NEAR(glm::distance(Position(), start), 0.0f, 1e-3f);  // waits at the start
        EXPECT_EQ(craft().Model().CurrFuel(), Data::Fuel);
        // The tank has just been filled again, so only the death can refuse this burn.
        EXPECT_EQ(view().AccelerateBtnDown(), SatelliteView::CraftDead);
        EXPECT_FALSE(world.satellite->_meshObject->ActiveSelf());
        Seconds(2.5);
        EXPECT_EQ(Explosions(), 0);  // the effect removed itself
    } else {
        EXPECT_FALSE(craft().IsDeath());  // crossing the boundary: no explosion, no reset
        EXPECT_GT(glm::distance(Position(), start), 5.0f);
    }
    // Another second gives a repeated report time to appear.
    Seconds(1.0);
    EXPECT_EQ(destroyed.size(), 1u);
    view().RestartSatellite();  // a replay launches again
    Seconds(0.5);
    EXPECT_TRUE(craft().IsOrbiting());
    EXPECT_TRUE(world.satellite->_meshObject->ActiveSelf());
    EXPECT_EQ(destroyed.size(), 1u);
}

// Each row starts on the -x side of its target because the craft is flung towards +x. Hitting the
// Earth is reported with NoInfoID, and the boundary is the one target that causes no explosion.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, SatelliteCrashTest,
    ::testing::Values(
        CrashCase{"Moon", Data::MoonPosition - Rv::Vector3{2.5f, 0.0f, 0.0f}, CollisionInfo::MoonID, true},
        CrashCase{"Earth", Data::EarthPosition - Rv::Vector3{3.0f, 0.0f, 0.0f}, CollisionInfo::NoInfoID,
                  true},
        CrashCase{
            "Overshoot", {Data::BoundaryHalfWidth - 3.0f, 0.0f, -5.0f}, CollisionInfo::OvershootID, false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Tenvar
