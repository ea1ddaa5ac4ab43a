/*
 * Checks layer masks, ray and sphere casts, mesh and terrain surfaces and collider bounds. No test
 * here steps the world: shapes are placed and queried at once, so the queries have to see new
 * colliders, changed layers and changed scales without a physics step in between. Most scenes line
 * shapes up along z, so the expected hit is the nearest one that the mask, the trigger setting and
 * the starting point leave in play.
 */
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Rv::Testing {
namespace {

using QueryTest = PhysicsFixture;

TEST_F(QueryTest, LayerMasksByName) {
    // A layer sets the bit of its own number: Default is layer 0, so its mask is 1 << 0 = 1. A
    // name that is not known adds no bit.
    EXPECT_EQ(LayerMask::GetMask("Default"), 1);
    EXPECT_EQ(LayerMask::GetMask("Ignore Raycast", "Water", "UI"), (1 << 2) | (1 << 4) | (1 << 5));
    EXPECT_EQ(LayerMask::GetMask("NoSuchLayer"), 0);
    LayerMask::SetLayerName(28, "Ground");
    EXPECT_EQ(LayerMask::GetMask("Ground", "TransparentFX"), (1 << 28) | 2);
    EXPECT_EQ(LayerMask::LayerToName(28), "Ground");
    // Resetting drops the custom name, so looking it up gives -1 again.
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

TEST_F(QueryTest, RaycastHonoursLayerMaskAndReportsNearestHit) {
    GameObject& near = Box("Near", {0, 0, 2}, {1, 1, 1});
    near.SetLayer(4);
    Box("Far", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Near");
    // The near box is centred at z = 2 with half size 0.5, so its front face lies at 1.5, and the
    // normal there points back towards the ray's origin.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    // Inverting the mask removes only layer 4, where the near box sits, and the ray carries on to
    // the far one.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Infinity, ~LayerMask::GetMask("Water")));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Far");
    // A limit of 1.4 ends just short of the face at 1.5. A direction of zero length, in the next
    // check, gives no hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 1.4f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    near.SetLayer(2);  // "Ignore Raycast" is left out of the default mask
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Far");
}

TEST_F(QueryTest, TriggersAreSkippedUnlessAskedFor) {
    Box("Zone", {0, 0, 2}, {1, 1, 1}, true);
    Box("Wall", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Wall");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Infinity, LayerMask::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Zone");
    // This changes what a query does when it passes no trigger argument. An explicit Ignore still
    // overrides it, as the last cast shows.
    Physics::SetQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Zone");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Infinity, LayerMask::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Wall");
}

TEST_F(QueryTest, RayNeverHitsTheColliderItStartsIn) {
    // The box spans -1 to 1 on each axis, so a ray from the origin starts inside it.
    Box("Inside", {0, 0, 0}, {2, 2, 2});
    Box("Wall", {0, 0, 5}, {1, 1, 1});
    Rigidbody& ball = Ball("Ball", {0, 0, 10}, 1.0f, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Wall");
    // From inside the ball: the wall behind, not the ball.
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Wall");
    ASSERT_TRUE(Physics::Raycast({0, 0, 12}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.rigidbody, &ball);

    // Starting at z = -5, outside all three shapes, the ray meets their front faces at z = -1, 4.5
    // and 9, and the results come back in that order.
    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, -5}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->GetGameObject().Name(), "Inside");
    EXPECT_EQ(all[1].collider->GetGameObject().Name(), "Wall");
    EXPECT_EQ(all[2].collider->GetGameObject().Name(), "Ball");
}

TEST_F(QueryTest, SphereCastCatchesWhatAThinRayMisses) {
    // The post covers x from 0.2 to 0.4. A ray along x = 0 misses it, while a sphere of radius
    // 0.25 overlaps it by 0.05.
    Box("Post", {0.3f, 0, 3}, {0.2f, 1, 0.2f});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Post");
    // The sphere first touches the post's edge at x = 0.2, z = 2.9. Its centre is then sqrt(0.25^2
    // - 0.2^2) = 0.15 before that edge, at a distance of 2.75.
    EXPECT_GT(hit.distance, 2.5f);
    EXPECT_LT(hit.distance, 2.9f);
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit, 2.0f));
    // Starting inside the post: not reported.
    EXPECT_FALSE(Physics::SphereCast({0.3f, 0, 3}, 0.05f, {0, 0, 1}, hit));
}

TEST_F(QueryTest, MeshIsHitFromTheFrontOnly) {
    GameObject& floor = Make("Floor");
    // The order of the corners decides the front side: for the first triangle (b - a) x (c - a) =
    // (0, 0, 2) x (2, 0, 0) = (0, 4, 0), which points up.
    floor.AddComponent<MeshCollider>([](MeshCollider& m) {
        // Two triangles facing up.
        m.SetTriangles({{-1, 0, -1}, {-1, 0, 1}, {1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}});
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.2f, 2, 0.1f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0.2f, -2, 0.1f}, {0, 1, 0}, hit));
}

TEST_F(QueryTest, TerrainSamplesHeightAndStopsBodies) {
    GameObject& ground = Make("Terrain");
    ground.GetTransform().SetPosition({-5, 1, -5});
    // Heights are fractions of size.y, stored as one row of three samples along x for each z.
    auto* terrain = ground.AddComponent<TerrainCollider>([](TerrainCollider& t) {
        // A ramp rising along x: 0 at x = -5, 2 at x = 5.
        t.SetData({.resolutionX = 3, .resolutionZ = 2, .heights = {0, 0.5f, 1, 0, 0.5f, 1}, .size = {10, 2, 10}});
    });
    // Samples are world heights, position.y + fraction * size.y. At x = 2.5 the fraction is 0.75,
    // giving 1 + 0.75 * 2 = 2.5. The y of the query point plays no part.
    EXPECT_NEAR(terrain->SampleHeight({-5, 0, 0}), 1.0f, 1e-5f);
    EXPECT_NEAR(terrain->SampleHeight({0, 0, 0}), 2.0f, 1e-5f);
    EXPECT_NEAR(terrain->SampleHeight({2.5f, 0, -2}), 2.5f, 1e-5f);
    EXPECT_NEAR(terrain->SampleHeight({50, 0, 50}), 3.0f, 1e-5f);  // clamped to the edge

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2.5f, 10, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
    EXPECT_EQ(hit.collider, terrain);
    EXPECT_FALSE(Physics::Raycast({2.5f, 0, 1}, {0, 1, 0}, hit));  // from below the surface

    // Two heights cannot fill a 3 x 2 grid. The data is reported as bad and the old ramp is
    // dropped too: the sample falls from 2 to the terrain's base at 1.
    terrain->SetData({.resolutionX = 3, .resolutionZ = 2, .heights = {0, 1}, .size = {10, 2, 10}});
    EXPECT_TRUE(log.Contains("TerrainCollider: bad height field on 'Terrain'"));
    EXPECT_NEAR(terrain->SampleHeight({0, 0, 0}), 1.0f, 1e-6f);
}

TEST_F(QueryTest, BoundsFollowTheShape) {
    GameObject& box = Box("Box", {1, 2, 3}, {2, 4, 6});
    // The world size along x becomes 2 * 2 = 4, while the centre stays at the object's position.
    box.GetTransform().SetLocalScale({2, 1, 1});
    const Bounds b = box.GetComponent<Collider>()->GetBounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.Size().x, 4.0f, 0.01f);
    EXPECT_NEAR(b.Size().z, 6.0f, 0.01f);
}

}  // namespace
}  // namespace Rv::Testing
