#include <algorithm>
#include <cmath>
#include <limits>


#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "experiences/lander/EngineTrustParticles.h"
#include "experiences/lander/FuelIndicator.h"
#include "experiences/lander/LanderPartsController.h"
#include "experiences/lander/LanderWorld.h"
#include "experiences/lander/MoonSurfaceScroller.h"
#include "tests/experiences/lander/LanderFixture.h"

namespace Tenvar::Testing {
namespace {

class LanderWorldTest : public LanderFixture {
protected:
    void Build(const LanderConfig& config = ShippedLanderConfig()) {
        root = &Make("LanderWorld");
        world = BuildLanderWorld(*root, config);
    }
    Rv::ParticleSystem& Exhaust(const char* name) {
        return *world.lander->GetTransform().Find(name)->GetGameObject().GetComponent<Rv::ParticleSystem>();
    }
    /// World x of every flat spot's centre, both chunks.
    std::vector<float> FlatSpotsX() const {
        std::vector<float> out;
        for (const Rv::Ref<Rv::GameObject>& chunk : {world.chunk1, world.chunk2})
            for (const FlatSpot& spot : MoonSurfaceFlatSpots())
                out.push_back(chunk->GetTransform().Position().x + spot.centre);
        return out;
    }

    Rv::GameObject* root = nullptr;
    LanderWorld world;
};

TEST_F(LanderWorldTest, BuildsALanderAtRestAboveTheWrappingSurface) {
    Build();
    ASSERT_TRUE(world.lander && world.trajectory && world.parts && world.surface);
    EXPECT_EQ(Rv::Physics::Gravity(), Rv::Vector3(0.0f, -0.1f, 0.0f));
    EXPECT_FALSE(world.trajectory->Enabled());
    EXPECT_FALSE(world.parts->GetGameObject().ActiveSelf());
    EXPECT_TRUE(world.parts->IsInitialized());
    EXPECT_FLOAT_EQ(world.surface->ChunkDistance(), MoonSurfaceLayout::ChunkWidth);
    EXPECT_NEAR(world.lander->GetTransform().Position().y, MoonSurfaceLayout::StartHeight, 1e-5f);
    // The attitude axis is world -z, so positive torque leans the main engine towards +x.
    const Rv::Vector3 axis = world.lander->GetTransform().Rotation() * Rv::Vector3(-1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(axis.z, -1.0f, 1e-5f);
}

TEST_F(LanderWorldTest, GroundHasFlatSpotsBetweenRoughStretches) {
    Build();
    Frame();
    for (float x : FlatSpotsX()) {
        if (std::abs(x) < 7.5f) {
            EXPECT_TRUE(world.trajectory->CheckLandingArea({x, 0.0f, 0.0f})) << x;
        }
    }
    // Halfway between neighbouring spots the ground is rough: no valid landing area there.
    std::vector<float> spots = FlatSpotsX();
    std::sort(spots.begin(), spots.end());
    int gaps = 0;
    for (size_t i = 0; i + 1 < spots.size(); ++i) {
        const float mid = 0.5f * (spots[i] + spots[i + 1]);
        if (std::abs(mid) > 7.5f) continue;
        ++gaps;
        EXPECT_FALSE(world.trajectory->CheckLandingArea({mid, 0.0f, 0.0f})) << mid;
    }
    EXPECT_GE(gaps, 4);
}

TEST_F(LanderWorldTest, LowGravityGoesWithTheWorld) {
    Rv::Physics::SetGravity(Rv::Physics::DefaultGravity);
    Build();
    EXPECT_EQ(Rv::Physics::Gravity(), Rv::Vector3(0.0f, -0.1f, 0.0f));
    Frames(3);
    Rv::DestroyImmediate(*root);
    EXPECT_EQ(Rv::Physics::Gravity(), Rv::Physics::DefaultGravity);
}

TEST_F(LanderWorldTest, ExhaustsFollowTheirControlsWhileThereIsFuel) {
    Build();
    LanderController& lander = *world.lander;
    lander.Play();
    Rv::ParticleSystem& main = Exhaust("MainExhaust");
    Rv::ParticleSystem& left = Exhaust("LeftThruster");
    Rv::ParticleSystem& right = Exhaust("RightThruster");
    EXPECT_FALSE(main.IsEmitting());
    lander.SetTrust(0.06f);
    EXPECT_TRUE(main.IsEmitting());
    lander.SetAngularTrust(-0.6f);
    EXPECT_TRUE(left.IsEmitting());
    EXPECT_FALSE(right.IsEmitting());
    lander.SetAngularTrust(0.6f);
    EXPECT_FALSE(left.IsEmitting());
    EXPECT_TRUE(right.IsEmitting());
    lander.SetTrust(0.0f);
    EXPECT_FALSE(main.IsEmitting());

    // Switched off and on again, an exhaust still listens.
    main.GetGameObject().SetActive(false);
    main.GetGameObject().SetActive(true);
    lander.SetTrust(0.06f);
    EXPECT_TRUE(main.IsEmitting());

    LanderConfig dry = ShippedLanderConfig();
    dry.fuel = 0.0f;
    Rv::DestroyImmediate(*root);
    Build(dry);
    world.lander->Play();
    world.lander->SetTrust(0.06f);
    EXPECT_FALSE(Exhaust("MainExhaust").IsEmitting());
}

TEST_F(LanderWorldTest, FuelBarFillsWithTheNormalizedFuelAndTurnsColourWhenLow) {
    LanderConfig config = ShippedLanderConfig();
    config.fuel = 0.05f;
    Build(config);
    Rv::GameObject& bar = Make("FuelBar");
    auto* image = bar.AddComponent<Rv::Image>([](Rv::Image& i) { i.type = Rv::Image::Type::Filled; });
    const Rv::Color low{1.0f, 0.0f, 0.0f, 1.0f};
    bar.AddComponent<FuelIndicator>([&](FuelIndicator& f) {
        f._landerController = world.lander.Get();
        f._lowFuelColor = low;
    });
    world.lander->Play();
    Frame();
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    EXPECT_EQ(image->color, Rv::ColorWhite);
    world.lander->SetTrust(1.0f);  // 0.02 of fuel a step
    Frame();
    EXPECT_NEAR(image->FillAmount(), world.lander->GetNormalizedFuel(), 1e-6f);
    Frames(2);
    EXPECT_LT(world.lander->GetNormalizedFuel(), 0.3f);
    EXPECT_EQ(image->color, low);
    Frames(3);
    EXPECT_LT(world.lander->GetNormalizedFuel(), 0.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

// A pilot with the on-screen controls: the main engine on or off, the attitude thrusters left,
// right or off. It picks the nearest flat spot ahead, steers over it and comes down slowly.
class Pilot {
public:
    Pilot(LanderController& lander, LanderControls controls) : _lander(lander), _controls(controls) {}

    /// One frame of piloting; `spotX` is the world x of the chosen flat spot's centre.
    void Fly(float spotX, float dt) {
        const Rv::Vector3 v = _lander.Body()->Velocity();
        const Rv::Vector3 up = _lander.GetTransform().Up();
        const float height = _lander.GetTransform().Position().y - 0.12f - MoonSurfaceLayout::FlatHeight;

        // The terrain moves by -v.x, so a spot at x < 0 comes closer while v.x < 0: approach it
        // no faster than a gentle braking can stop.
        const float distance = std::abs(spotX);
        const float wantVx = std::copysign(std::min(0.3f, std::sqrt(2.0f * 0.03f * distance)), spotX);
        _descending = _descending ? distance < 0.35f : distance < 0.2f && std::abs(v.x) < 0.05f;
        const float wantVy = _descending ? -std::max(0.08f, 0.25f * height) : Rv::Clamp((0.7f - height) * 0.5f, -0.12f, 0.12f);

        // Lean the engine into the horizontal correction; the engine itself keeps the height.
        const float ax = (wantVx - v.x) * 1.5f;
        const float maxTilt = height < 0.25f ? 5.0f : (distance < 0.6f ? 15.0f : 55.0f);
        const float tilt = Rv::Clamp(std::atan2(ax, 0.3f) * Rv::Rad2Deg, -maxTilt, maxTilt);
        const float wantUpX = std::sin(tilt * Rv::Deg2Rad);

        // Attitude, bang-bang with damping: positive torque raises up.x in this world.
        const float rate = _hasLast ? (up.x - _lastUpX) / dt : 0.0f;
        _lastUpX = up.x;
        _hasLast = true;
        const float control = (wantUpX - up.x) - 0.3f * rate;
        const float attitude = control > 0.02f ? _controls.attitudeTrust
                               : control < -0.02f ? -_controls.attitudeTrust : 0.0f;
        if (attitude != _lander.AngularTrust()) _lander.SetAngularTrust(attitude);

        // Main engine on while sinking faster than wanted.
        const float trust = v.y < wantVy ? _controls.mainEngineTrust : 0.0f;
        if (trust != _lander.EngineTrust()) _lander.SetTrust(trust);
    }

private:
    LanderController& _lander;
    LanderControls _controls;
    float _lastUpX = 0.0f;
    bool _hasLast = false;
    bool _descending = false;
};

TEST_F(LanderWorldTest, AScriptedDescentLandsSoftlyOnAFlatSpotWithTheShippedConfig) {
    Rv::Random::InitState(2024);
    Build();
    LanderController& lander = *world.lander;
    int success = 0, fail = 0;
    lander.onLandingSuccess.Subscribe([&] { ++success; });
    lander.onLandingFail.Subscribe([&] { ++fail; });
    lander.Play();

    // The nearest spot ahead (the flight goes towards -x, so spots come from -x).
    float target = -std::numeric_limits<float>::infinity();
    for (float x : FlatSpotsX())
        if (x < -1.0f && x > target) target = x;
    ASSERT_TRUE(std::isfinite(target));
    float tracked = target;
    Pilot pilot(lander, LanderControls{});
    const bool finished = RunUntil([&] {
        // Follow the same spot as the chunks leapfrog: the spot nearest where it was.
        float best = tracked;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (float x : FlatSpotsX())
            if (std::abs(x - tracked) < bestDistance) {
                bestDistance = std::abs(x - tracked);
                best = x;
            }
        tracked = best;
        if (!lander.LandingFinished()) pilot.Fly(tracked, 1.0f / 60.0f);
        return lander.LandingFinished();
    }, 90.0);

    ASSERT_TRUE(finished);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    EXPECT_GT(lander.CurrentFuel(), 0.0f);
    EXPECT_LT(std::abs(tracked), 0.4f);
    EXPECT_TRUE(lander.ScrollScene());
    Frames(60);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
}

}  // namespace
}  // namespace Tenvar::Testing
