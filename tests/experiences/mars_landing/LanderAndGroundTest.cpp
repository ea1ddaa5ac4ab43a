/*
 * Checks how the lander plays out a failure and sounds its engines, and how the ground moves and
 * is built beneath it. The landing is started and its animators are stopped before each test, so
 * movement comes from the part under test. The lander tests start a destroy animation, let time
 * pass and count the completion callbacks, which must come once however the failure is set up. The
 * ground tests set speed, scale or pause, run frames, and read back positions, mesh data, material
 * values and the recorded blits.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "tests/experiences/mars_landing/LandingFixture.h"

namespace Tenvar::Testing {
namespace {

class LanderAndGroundTest : public LandingFixture {
protected:
    void SetUp() override {
        Build({Phase(InteractionType::NONE), Phase(InteractionType::NONE)});
        phasesController->StartAnimation();
        phasesController->SetAnimatorsSpeed(0.0f);
    }
    // Neutral values leave a path out: delay 0, scale 1 and offset 0. Collision is off here; the
    // test that needs it calls StartDestroyAnimation itself.
    void Destroy(float delay, float scale, float offset, bool crashAnim) {
        lander->StartDestroyAnimation([this] { ++completions; }, delay, scale, offset, false, true, crashAnim);
    }
    // Adds up over the whole test, so a second failure in the same test is judged against the
    // count of the first.
    int completions = 0;
};

TEST_F(LanderAndGroundTest, AShrinkEndsAtTheTargetScaleThenExplodesAndCompletesOnce) {
    Rv::GameObject& explosion = Make("Explosion", &lander->GetTransform());
    explosion.SetActive(false);
    lander->_explosion = &explosion;
    Destroy(0.0f, 0.3f, 0.0f, true);
    // 0.2 per second at a factor of 1: 3.5 s from 1 to 0.3.
    Seconds(3.0);
    EXPECT_NEAR(lander->GetTransform().LocalScale().x, 0.4f, 0.01f);
    EXPECT_FALSE(explosion.ActiveSelf());
    EXPECT_EQ(completions, 0);
    Seconds(0.6);
    // Compared exactly: the last step must land on the target scale, not stop near it or go past
    // it.
    EXPECT_EQ(lander->GetTransform().LocalScale(), glm::vec3(0.3f));
    EXPECT_TRUE(explosion.ActiveSelf());
    EXPECT_EQ(completions, 1);
    Seconds(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(LanderAndGroundTest, AFlatShrinkCurveStillShrinksAtTheMinimumRate) {
    // A factor of 0 would leave the scale at 1 for ever and the completion would never come. The
    // minimum rate makes sure that the shrink ends.
    lander->_failScaleEvaluate = Rv::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    Destroy(0.0f, 0.9f, 0.0f, false);
    Seconds(12.0);  // 0.05 × 0.2 per second: 10 s for 0.1
    EXPECT_EQ(completions, 1);
}

TEST_F(LanderAndGroundTest, ASinkMovesDownAtHalfAUnitPerSecondToTheOffset) {
    Destroy(0.0f, 1.0f, -0.5f, false);
    Seconds(0.5);
    EXPECT_NEAR(lander->GetTransform().LocalPosition().y, -0.25f, 0.01f);
    // The full 0.5 takes 1 s. At 1.1 s an unlimited sink would be at −0.55, so the exact −0.5
    // shows that it stops at the offset.
    Seconds(0.6);
    EXPECT_EQ(lander->GetTransform().LocalPosition().y, -0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(LanderAndGroundTest, TheMasterDelayReportsAloneAndAResetDisarmsEveryPath) {
    Destroy(2.0f, 0.5f, 0.0f, false);
    Seconds(1.9);
    EXPECT_EQ(completions, 0) << "the shrink ended but the master delay reports";
    Seconds(0.2);
    EXPECT_EQ(completions, 1);

    // This failure arms the delay, the shrink and the collision together. The reset comes before
    // any frame, and the 2 s that follow outlast the 1 s delay, so a path left armed would raise
    // the count to 2.
    lander->StartDestroyAnimation([this] { ++completions; }, 1.0f, 0.5f, 0.0f, true, false, false);
    EXPECT_TRUE(lander->CollisionEnabled());
    lander->ResetState();
    EXPECT_FALSE(lander->CollisionEnabled());
    Seconds(2.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(lander->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(LanderAndGroundTest, NoFailurePathConfiguredStillEndsTheFailure) {
    Destroy(0.0f, 1.0f, 0.0f, false);
    // Reported inside the call, before any frame has run. Without this a caller waiting for the
    // callback would wait for ever.
    EXPECT_EQ(completions, 1);
}

TEST_F(LanderAndGroundTest, TheEngineSoundRisesAndFadesAtHalfAUnitPerSecond) {
    lander->EnableEngineTrust(0.8f);
    ASSERT_TRUE(lander->EngineAudio());
    EXPECT_EQ(lander->EngineAudio()->volume, 0.0f);
    EXPECT_TRUE(lander->EngineAudio()->ignoreListenerPause);
    Seconds(0.5);
    EXPECT_NEAR(lander->EngineAudio()->volume, 0.25f, 0.01f);
    Seconds(1.0);
    EXPECT_EQ(lander->EngineAudio()->volume, 0.5f);
    lander->EnableEngineTrust(0.0f);
    Seconds(0.5);
    EXPECT_NEAR(lander->EngineAudio()->volume, 0.25f, 0.01f);
    Seconds(1.0);
    EXPECT_EQ(lander->EngineAudio()->volume, 0.0f);
}

TEST_F(LanderAndGroundTest, ChunksLeapfrogAndNeverLeaveTheBandForMoreThanAFrame) {
    // The positions below are worked out for a distance of 2, so another layout has to stop the
    // test here.
    ASSERT_FLOAT_EQ(surface->ChunkDistance(), 2.0f);
    Rv::GameObject& chunk1 = *surface->_chunk1;
    Rv::GameObject& chunk2 = *surface->_chunk2;
    surface->SetSpeed(10.0f);  // 0.2 units a frame at the 0.02 s physics step
    surface->SetScale(1.0f);
    // Measured in the surface's own space, where the band lies around 0, so the surface's place in
    // the world does not matter.
    const auto x = [&](Rv::GameObject& c) { return surface->GetTransform().InverseTransformPoint(c.GetTransform().Position()).x; };
    // Chunk 1 starts at 2 and the anchor moves at once: one frame later it jumps back by 4.
    Frame();
    // 2 + 0.2 = 2.2 is past the band, and going back two distances gives −1.8. Chunk 2 is then at
    // 0.2, so chunk 1 lands exactly one distance behind it and no gap opens.
    EXPECT_NEAR(x(chunk1), 2.2f - 4.0f, 1e-4f);
    EXPECT_NEAR(x(chunk2), 0.2f, 1e-4f);
    // 200 frames cover 40 units, so each chunk jumps about ten times and a drift in the spacing
    // would add up.
    for (int i = 0; i < 200; ++i) {
        Frame();
        for (Rv::GameObject* c : {&chunk1, &chunk2}) {
            ASSERT_LE(std::fabs(x(*c)), 2.0f + 1e-4f) << "frame " << i;
        }
        ASSERT_NEAR(std::fabs(x(chunk1) - x(chunk2)), 2.0f, 1e-3f) << "the chunks stay one distance apart";
    }
    surface->SetPause(true);
    const float held = x(chunk2);
    Frames(10);
    EXPECT_EQ(x(chunk2), held);
}

TEST_F(LanderAndGroundTest, TerrainStoresClampedSpeedAndScale) {
    struct Case {
        float in, speed, scale;
    };
    // Speed is held to 0 to 1. The scales fit 1.4 − 0.4 × input, held to 0.1 to 1: 1.5 gives 0.8,
    // 2 gives 0.6, and 4 would give −0.2 and becomes 0.1.
    for (const Case c : {Case{1.5f, 1.0f, 0.8f}, Case{0.0f, 0.0f, 1.0f}, Case{2.0f, 1.0f, 0.6f}, Case{4.0f, 1.0f, 0.1f},
                         Case{-1.0f, 0.0f, 1.0f}}) {
        terrain->SetSpeed(c.in);
        terrain->SetScale(c.in);
        EXPECT_FLOAT_EQ(terrain->Speed(), c.speed) << c.in;
        EXPECT_FLOAT_EQ(terrain->Scale(), c.scale) << c.in;
    }
    // The values fit 30 for each unit above 10, held to 0 to 200: 11 gives 30, and 50/3 is where
    // 200 is just reached.
    for (const auto& [k, power] : std::vector<std::pair<float, float>>{{10.0f, 0.0f}, {5.0f, 0.0f}, {11.0f, 30.0f},
                                                                          {50.0f / 3.0f, 200.0f}, {40.0f, 200.0f}})
        EXPECT_NEAR(ScrollingTerrain::HeightPower(k), power, 1e-3f) << k;
}

TEST_F(LanderAndGroundTest, TerrainBuildsItsGridAndHeightMapAndScrollsItsDetailUntilPaused) {
    Rv::GameObject& dust = Make("Dust", &terrain->GetTransform());
    auto* particles = dust.AddComponent<Rv::ParticleSystem>();
    terrain->_particleSystems = {particles};
    phasesController->_scrollingTerrain = nullptr;  // the values below come from the test
    Frame();
    const auto& mesh = terrain->TerrainMesh();
    ASSERT_NE(mesh, nullptr);
    // 21 vertices along a side enclose 20 cells, and each cell takes two triangles, or 6 indices.
    EXPECT_EQ(mesh->vertices.size(), 21u * 21u);
    EXPECT_EQ(mesh->triangles.size(), 20u * 20u * 6u);
    // Index 22 = 21 + 1 is the second vertex of the second row, one step of 0.5 in from the corner
    // at −5 on both axes.
    EXPECT_EQ(mesh->vertices[22], glm::vec3(-4.5f, 0.0f, -4.5f)) << "row by row from (-L/2, -L/2)";
    EXPECT_EQ(std::vector<int>(mesh->triangles.begin(), mesh->triangles.begin() + 6), (std::vector<int>{0, 21, 1, 1, 21, 22}));
    ASSERT_NE(terrain->OrtoCamera(), nullptr);
    EXPECT_TRUE(terrain->OrtoCamera()->orthographic);
    EXPECT_EQ(terrain->Heightmap()->Format(), Rv::RenderTextureFormat::RGB111110Float);
    EXPECT_EQ(terrain->Heightmap()->Width(), 256);

    terrain->SetSpeed(0.5f);
    terrain->SetScale(2.0f);  // stored 0.6
    // The offset may have moved in the frame above, so the scroll is measured as a difference: 4 ×
    // 0.5 × 1 s = 2.
    const float start = terrain->DetailOffset();
    Seconds(1.0);
    EXPECT_NEAR(terrain->DetailOffset() - start, 2.0f, 0.01f) << "4 × speed per second";
    EXPECT_FLOAT_EQ(terrain->OrtoCamera()->orthographicSize, 30.0f);
    EXPECT_FLOAT_EQ(terrain->TerrainMaterial()->GetFloat("_detailScale"), 0.24f);
    EXPECT_FLOAT_EQ(particles->main.simulationSpeed, 0.5f);
    // Pausing stops the scroll and the dust although the speed was never set to 0.
    terrain->SetPause(true);
    const float offset = terrain->DetailOffset();
    Seconds(0.5);
    EXPECT_EQ(terrain->DetailOffset(), offset);
    EXPECT_EQ(particles->main.simulationSpeed, 0.0f);
}

TEST_F(LanderAndGroundTest, TheReliefIsTheSameForASeedRepeatsAcrossItsEdgesAndIsNotFlat) {
    const auto a = ScrollingTerrain::MakeDetailHeightmap(64, 5u);
    const auto b = ScrollingTerrain::MakeDetailHeightmap(64, 5u);
    const auto other = ScrollingTerrain::MakeDetailHeightmap(64, 6u);
    ASSERT_EQ(a->Width(), 64);
    float low = 1.0f, high = 0.0f, seam = 0.0f, inside = 0.0f, differs = 0.0f;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float h = a->GetPixel(x, y).r;
            EXPECT_EQ(h, b->GetPixel(x, y).r);
            low = std::min(low, h);
            high = std::max(high, h);
            differs = std::max(differs, std::fabs(h - other->GetPixel(x, y).r));
            if (x > 0) inside = std::max(inside, std::fabs(h - a->GetPixel(x - 1, y).r));
        }
        // Across the left and right edges the relief runs on as it does between neighbours.
        seam = std::max(seam, std::fabs(a->GetPixel(63, y).r - a->GetPixel(0, y).r));
    }
    EXPECT_GT(high - low, 0.3f);
    EXPECT_LE(seam, inside) << "no step at the seam steeper than any inside";
    EXPECT_GT(differs, 0.1f) << "another seed, another ground";
}

TEST_F(LanderAndGroundTest, TheTerrainTurnsItsReliefIntoANormalMapOnceAndItsHeightsEveryFrame) {
    // Has to be in place before the first frame, which makes the normal map from it.
    terrain->_detailHeightmap = ScrollingTerrain::MakeDetailHeightmap(32, 5u);
    // Drops blits recorded earlier, so that the count starts with this frame.
    Rv::Graphics::ClearBlits();
    Frame();
    ASSERT_NE(terrain->DetailNormal(), nullptr);
    EXPECT_EQ(terrain->TerrainMaterial()->GetTexture("_DetailNormalMap"), terrain->DetailNormal());
    // Counts the blits into the detail normal map and checks the shader and source of each; blits
    // to other targets are passed over. The records pile up over the frames, so a second
    // conversion would show as 2.
    const auto intoDetail = [&] {
        int n = 0;
        for (const Rv::BlitRecord& r : Rv::Graphics::Blits())
            if (r.destination == terrain->DetailNormal()) {
                EXPECT_EQ(r.shaderName, ScrollingTerrain::kNormalShader);
                EXPECT_EQ(r.source, terrain->_detailHeightmap);
                ++n;
            }
        return n;
    };
    EXPECT_EQ(intoDetail(), 1);
    // The first frame has already drawn once, so the checks below compare against these counts.
    const int renders = terrain->OrtoCamera()->RenderCount();
    const int normals = terrain->HeightmapNormal()->renderCount;
    Frames(3);
    EXPECT_EQ(intoDetail(), 1) << "the relief does not change: made once";
    EXPECT_EQ(terrain->OrtoCamera()->RenderCount(), renders + 3) << "the heights are drawn every frame";
    EXPECT_EQ(terrain->HeightmapNormal()->renderCount, normals + 3);
}

}  // namespace
}  // namespace Tenvar::Testing
