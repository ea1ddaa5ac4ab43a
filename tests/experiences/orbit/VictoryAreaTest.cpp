#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "experiences/orbit/MoonBehaviour.h"
#include "experiences/orbit/OrbitWorld.h"
#include "experiences/orbit/SatelliteCollider.h"
#include "experiences/orbit/SatelliteView.h"
#include "experiences/orbit/VictoryAreaBehaviour.h"
#include "experiences/orbit/VictoryAreaIndicator.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

namespace Data = OrbitWorldData;

// The shipped stage, with a stand-in craft moved by hand: a kinematic body whose collider carries
// a SatelliteCollider, as the real craft's does.
class VictoryAreaTest : public Rv::Testing::EngineFixture {
protected:
    VictoryAreaTest() {
        world = BuildOrbitWorld(Make("OrbitStage"));
        Rv::GameObject& probe = Make("Probe");
        probe.AddComponent<Rv::Rigidbody>([](Rv::Rigidbody& rb) { rb.SetIsKinematic(true); });
        auto* view = probe.AddComponent<SatelliteView>();
        Rv::GameObject& shape = Make("Shape", &probe.GetTransform());
        auto* sphere = shape.AddComponent<Rv::SphereCollider>([](Rv::SphereCollider& s) { s.radius = 0.1f; });
        shape.AddComponent<SatelliteCollider>([&](SatelliteCollider& c) {
            c._satelliteView = Rv::Ref<SatelliteView>(view);
            c._fullCollider = Rv::Ref<Rv::Collider>(sphere);
        });
        probeObject = Rv::Ref<Rv::GameObject>(&probe);
        PlaceAt(-90.0f, 4.0f);  // outside, on the -x side
        world.moon->onMoonFullOrbitDone.Subscribe([this] { ++fullOrbits; });
        Frames(3);
    }

    /// Puts the probe at `degrees` round the Moon (0 on -z, growing anticlockwise seen from above) at
    /// `radius`.
    void PlaceAt(float degrees, float radius) {
        const float a = degrees * Rv::Deg2Rad;
        probeObject->GetTransform().SetPosition(Data::MoonPosition +
                                                radius * Rv::Vector3{std::sin(a), 0.0f, -std::cos(a)});
        angle = degrees;
    }
    /// Turns the probe round the Moon by `degrees` in steps of `perFrame`, one frame each.
    void Circle(float degrees, float perFrame, float radius = 2.0f) {
        const int n = static_cast<int>(std::round(std::fabs(degrees / perFrame)));
        for (int i = 0; i < n; ++i) {
            PlaceAt(angle + perFrame, radius);
            Frame();
        }
    }
    void Enter(float at = -90.0f) {
        PlaceAt(at, 2.0f);
        Frames(3);
    }
    VictoryAreaBehaviour& area() { return *world.victoryArea; }
    VictoryAreaIndicator& indicator() { return *world.indicator; }
    Rv::Image& image() { return *indicator()._image; }

    OrbitWorld world;
    Rv::Ref<Rv::GameObject> probeObject;
    float angle = 0.0f;
    int fullOrbits = 0;
};

TEST_F(VictoryAreaTest, AFullTurnInsideTheRingWinsOnce) {
    EXPECT_FALSE(area().IsInside());
    EXPECT_FALSE(indicator().IsShown());
    Enter();
    ASSERT_TRUE(area().IsInside());
    EXPECT_TRUE(indicator().IsShown());
    EXPECT_EQ(image().FillAmount(), 0.0f);
    // Entered at -x: the fill is turned so it starts there.
    EXPECT_NEAR(Rv::EulerAngles(indicator()._rectTransform->GetTransform().LocalRotation()).z, 270.0f, 0.5f);
    Circle(180.0f, 2.0f);
    EXPECT_TRUE(area().IsDirectionKnown());
    EXPECT_FALSE(image().fillClockwise);
    EXPECT_NEAR(image().FillAmount(), 0.5f, 0.02f);
    EXPECT_GT(indicator().Alpha(), 0.5f);
    Circle(190.0f, 2.0f);
    EXPECT_EQ(fullOrbits, 1);
    EXPECT_TRUE(area().IsSuccess());
    EXPECT_FALSE(indicator().IsShown());
    Circle(400.0f, 2.0f);  // no further counting until a restart
    PlaceAt(0.0f, 4.0f);
    Frames(3);
    Enter();
    EXPECT_FALSE(indicator().IsShown());
    EXPECT_EQ(fullOrbits, 1);

    world.moon->Restart();
    EXPECT_FALSE(area().IsSuccess());
    EXPECT_EQ(image().FillAmount(), 0.0f);
    PlaceAt(0.0f, 4.0f);
    Frames(3);
    Enter();
    Circle(-370.0f, -2.0f);  // the other way round: fills clockwise, and wins again
    EXPECT_TRUE(image().fillClockwise);
    EXPECT_EQ(fullOrbits, 2);
}

TEST_F(VictoryAreaTest, LeavingTheRingEndsTheCountAndReentryStartsAgain) {
    Enter();
    Circle(200.0f, 2.0f);
    EXPECT_NEAR(area().SweptAngle(), 200.0f, 5.0f);
    PlaceAt(angle, 4.0f);
    Frames(3);
    EXPECT_FALSE(area().IsInside());
    EXPECT_FALSE(area().IsCounting());
    EXPECT_FALSE(indicator().IsShown());
    Enter(angle);
    EXPECT_TRUE(indicator().IsShown());
    EXPECT_LT(area().SweptAngle(), 1.0f);
    Circle(200.0f, 2.0f);
    EXPECT_EQ(fullOrbits, 0);
}

TEST_F(VictoryAreaTest, ABurnInsideHidesTheCountAndItsEndRestartsItFromThere) {
    Enter();
    Circle(300.0f, 2.0f);
    area().Hold(true);
    EXPECT_FALSE(indicator().IsShown());
    EXPECT_FALSE(area().IsCounting());
    Circle(100.0f, 2.0f);  // a burn does not count
    EXPECT_EQ(fullOrbits, 0);
    area().Hold(false);
    EXPECT_TRUE(indicator().IsShown());
    EXPECT_EQ(area().SweptAngle(), 0.0f);
    Circle(300.0f, 2.0f);
    EXPECT_EQ(fullOrbits, 0);
    Circle(70.0f, 2.0f);
    EXPECT_EQ(fullOrbits, 1);
    area().Hold(false);  // after the win the area waits for a restart
    EXPECT_FALSE(indicator().IsShown());
}

TEST_F(VictoryAreaTest, ACraftAtRestAfterEntryNeverStartsCounting) {
    Enter();
    Frames(120);
    EXPECT_TRUE(area().IsInside());
    EXPECT_FALSE(area().IsDirectionKnown());
    EXPECT_EQ(area().SweptAngle(), 0.0f);
    EXPECT_TRUE(area().IsCounting());
}

}  // namespace
}  // namespace Tenvar
