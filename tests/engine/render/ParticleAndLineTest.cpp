/*
 * Runs particle systems, lines and trails through simulated frames and checks their counts and
 * positions. The fixture's Frame, Frames and Seconds move time on at 60 frames a second, so the
 * expected numbers follow from rates, speeds and lifetimes. Particles age out of their system,
 * trails gather points as their object moves and drop the old ones, and lines hold just what they
 * are given.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

class RenderComponents : public Testing::EngineFixture {
protected:
    // A lifetime of 1 second and a speed of 2 are the base for the numbers in the tests; some of
    // them change other settings before playing.
    ParticleSystem& MakeParticles(bool playOnAwake) {
        return *Make("Dust").AddComponent<ParticleSystem>([&](ParticleSystem& p) {
            p.main.playOnAwake = playOnAwake;
            p.main.startLifetime = 1.0f;
            p.main.startSpeed = 2.0f;
        });
    }
};

TEST_F(RenderComponents, EmittedParticlesLiveTheirLifetimeWithoutPlaying) {
    ParticleSystem& p = MakeParticles(false);
    p.Emit(20);
    EXPECT_EQ(p.ParticleCount(), 20);
    EXPECT_FALSE(p.IsPlaying());
    Frames(30);
    EXPECT_EQ(p.ParticleCount(), 20);
    EXPECT_NEAR(p.Particles()[0].position.z, 2.0f * 30 / 60, 1e-3f);  // forward at the start speed
    // 61 frames in all, one past the lifetime of 60, so the check does not hang on rounding at the
    // exact end.
    Frames(31);
    EXPECT_EQ(p.ParticleCount(), 0);
}

TEST_F(RenderComponents, EmissionRateAndStop) {
    ParticleSystem& p = MakeParticles(true);
    p.emission.rateOverTime = 30.0f;
    EXPECT_TRUE(p.IsPlaying());
    Seconds(0.5);
    // 30 a second for half a second makes 15, and none has reached the lifetime of 1 second yet.
    EXPECT_EQ(p.ParticleCount(), 15);
    p.Stop();  // emission stops, the living particles stay
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_FALSE(p.IsEmitting());
    // Longer than the lifetime, so even a particle emitted just before Stop() is gone; only then
    // does the system count as stopped.
    Seconds(1.1);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_TRUE(p.IsStopped());

    p.Play();
    Seconds(0.5);
    p.Pause();
    const int paused = p.ParticleCount();
    // Twice the lifetime: if pausing did not halt ageing, the count would fall.
    Seconds(2.0);
    EXPECT_EQ(p.ParticleCount(), paused);
    // Clearing takes effect within the call, with no frame needed.
    p.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(RenderComponents, OneShotSystemEndsAfterItsDurationAndGravityPulls) {
    ParticleSystem& p = MakeParticles(false);
    p.main.loop = false;
    p.main.duration = 0.5f;
    p.main.gravityModifier = 1.0f;
    p.main.startSpeed = 0.0f;
    // With no steady rate the burst is the only source, so the count is exactly 5.
    p.emission.rateOverTime = 0.0f;
    p.emission.bursts = {{0.0f, 5}};
    p.main.simulationSpeed = 2.0f;  // twice as fast: half a second lasts a quarter
    p.Play();
    Frames(2);
    EXPECT_EQ(p.ParticleCount(), 5);
    EXPECT_LT(p.Particles()[0].velocity.y, 0.0f);
    // At double speed half a second is 1 simulated second. With the two frames already run that
    // passes the burst's lifetime.
    Seconds(0.5);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_TRUE(p.IsStopped());
}

TEST_F(RenderComponents, ScaledTimeFreezesParticlesUnlessUnscaled) {
    ParticleSystem& scaled = MakeParticles(false);
    ParticleSystem& unscaled = MakeParticles(false);
    unscaled.main.useUnscaledTime = true;
    scaled.Emit(1);
    unscaled.Emit(1);
    // The time scale is global, so it holds for both systems; only the one on unscaled time goes
    // on ageing through the 2 seconds.
    Time::SetTimeScale(0.0f);
    Seconds(2.0);
    EXPECT_EQ(scaled.ParticleCount(), 1);
    EXPECT_EQ(unscaled.ParticleCount(), 0);
}

TEST_F(RenderComponents, LinePositionsAreRangeCheckedAndFollowTheirSpace) {
    auto* line = Make("Line").AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(2, {1, 2, 3});
    line->SetPosition(3, {9, 9, 9});
    EXPECT_TRUE(log.Contains("LineRenderer on 'Line': index 3 out of range of 3 positions"));
    EXPECT_EQ(line->GetPosition(2), glm::vec3(1, 2, 3));
    // Reading out of range gives the zero vector, where writing is ignored and logged.
    EXPECT_EQ(line->GetPosition(-1), glm::vec3(0));
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 1, 0}};
    line->SetPositions(points);
    // SetPositions replaces the count as well, from 3 down to 2.
    EXPECT_EQ(line->PositionCount(), 2);
    line->useWorldSpace = false;
    line->GetTransform().SetPosition({5, 0, 0});
    // Out of world space the points move with the object: (0, 1, 0) + (5, 0, 0).
    EXPECT_VEC3_NEAR(line->WorldPositions()[1], Vector3(5, 1, 0), 1e-6f);
    line->startWidth = 1.0f;
    line->endWidth = 0.0f;
    // The width runs evenly from start to end: a quarter of the way from 1 to 0 is 0.75.
    EXPECT_FLOAT_EQ(line->WidthAt(0.25f), 0.75f);
}

TEST_F(RenderComponents, TrailRecordsMovementAndForgetsOldPoints) {
    auto* trail = Make("Craft").AddComponent<TrailRenderer>([](TrailRenderer& t) {
        t.time = 0.5f;
        t.minVertexDistance = 0.1f;
    });
    Frame();
    EXPECT_EQ(trail->PositionCount(), 1);
    Frame();  // not moved: no new point
    EXPECT_EQ(trail->PositionCount(), 1);
    // Each step of 1 is well over the minimum distance of 0.1, so every frame adds a point.
    for (int i = 1; i <= 60; ++i) {
        trail->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    // Only the last half second of points is kept: 30 frames, plus the one on the edge.
    EXPECT_NEAR(trail->PositionCount(), 31, 1);
    // Points run from oldest to newest, so the last one is where the object is now.
    EXPECT_EQ(trail->GetPosition(trail->PositionCount() - 1), glm::vec3(60, 0, 0));
    trail->Clear();
    trail->emitting = false;
    trail->GetTransform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(trail->PositionCount(), 0);
}

}  // namespace
}  // namespace Rv
