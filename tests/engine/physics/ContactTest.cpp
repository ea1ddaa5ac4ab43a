/*
 * Checks which contact hooks fire, on which objects, in what order and with what data.
 * ContactRecorder components write the hooks they receive into string vectors local to the test,
 * and the test compares those logs after advancing the world. Step runs bare physics steps where
 * the exact count matters, and Seconds is used where bodies fall and settle. The logs are ordered,
 * so a missing, repeated or late hook shows up as a difference.
 */
#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace Rv::Testing {
namespace {

using ContactTest = PhysicsFixture;

TEST_F(ContactTest, TriggerReportsEnterStayExitWithTheOtherCollider) {
    std::vector<std::string> zoneLog, ballLog;
    GameObject& zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    zone.AddComponent<ContactRecorder>([&](ContactRecorder& r) { r.out = &zoneLog; });
    Rigidbody& ball = Ball("Ball", {-2, 0, 0}, 0.25f, false);
    ball.GetGameObject().AddComponent<ContactRecorder>([&](ContactRecorder& r) { r.out = &ballLog; });
    ball.SetVelocity({5, 0, 0});  // 0.1 per step: overlaps from x = -0.75 to 0.75
    // 40 steps carry the ball from x = -2 to x = 2, right through the zone and out again.
    Step(40);

    ASSERT_GE(zoneLog.size(), 3u);
    EXPECT_EQ(zoneLog.front(), "enter Ball");
    EXPECT_EQ(zoneLog.back(), "exit Ball");
    EXPECT_EQ(std::count(zoneLog.begin(), zoneLog.end(), "enter Ball"), 1);
    EXPECT_EQ(std::count(zoneLog.begin(), zoneLog.end(), "exit Ball"), 1);
    // The overlap is 1.5 units long, about 15 steps, so a floor of 10 does not depend on exactly
    // which step counts as the first or last.
    EXPECT_GE(std::count(zoneLog.begin(), zoneLog.end(), "stay Ball"), 10);
    EXPECT_EQ(ballLog.front(), "enter Zone");
    EXPECT_EQ(ballLog.size(), zoneLog.size());
    EXPECT_NEAR(ball.Velocity().x, 5.0f, 1e-6f);  // triggers never push
}

// Neither box has a Rigidbody, so even a complete overlap produces no trigger event.
TEST_F(ContactTest, StaticTriggerIgnoresStaticColliders) {
    std::vector<std::string> zoneLog;
    Box("Zone", {0, 0, 0}, {1, 1, 1}, true).AddComponent<ContactRecorder>([&](ContactRecorder& r) { r.out = &zoneLog; });
    Box("Wall", {0, 0, 0}, {2, 2, 2});
    Step(5);
    EXPECT_TRUE(zoneLog.empty());
}

TEST_F(ContactTest, CollisionEnterOnceWithRelativeVelocityAndContactNormal) {
    std::vector<std::string> groundLog, ballLog;
    GameObject& ground = Box("Ground", {0, 0, 0}, {10, 1, 10});
    auto* groundRec = ground.AddComponent<ContactRecorder>([&](ContactRecorder& r) { r.out = &groundLog; });
    // The ball starts exactly touching: ground top 0.5 + radius 0.25 = 0.75. Without gravity, its
    // speed at impact is the 2 set below.
    Rigidbody& ball = Ball("Ball", {0, 0.75f, 0}, 0.25f, false);
    auto* ballRec = ball.GetGameObject().AddComponent<ContactRecorder>([&](ContactRecorder& r) { r.out = &ballLog; });
    ball.SetVelocity({0, -2, 0});
    Step(30);

    // The recorder has no hook for a lasting collision, so 30 steps of contact leave one entry,
    // and a second enter would show.
    ASSERT_EQ(ballLog, std::vector<std::string>{"collide Ground"});
    ASSERT_EQ(groundLog, std::vector<std::string>{"collide Ball"});
    const Collision& onBall = ballRec->collisions.front();
    // The value is 0 - (-2) = 2, the speed from before the contact stopped the ball. The ground's
    // record below holds the same pair with the signs reversed.
    EXPECT_NEAR(onBall.relativeVelocity.y, 2.0f, 1e-4f);  // the ground's velocity minus the ball's
    // The ground has no Rigidbody, so the ball's record has none to name.
    EXPECT_EQ(onBall.rigidbody, nullptr);
    ASSERT_FALSE(onBall.contacts.empty());
    EXPECT_NEAR(onBall.contacts.front().normal.y, 1.0f, 1e-3f);  // towards the receiver
    const Collision& onGround = groundRec->collisions.front();
    EXPECT_NEAR(onGround.relativeVelocity.y, -2.0f, 1e-4f);
    EXPECT_EQ(onGround.rigidbody, &ball);
    EXPECT_NEAR(onGround.contacts.front().normal.y, -1.0f, 1e-3f);
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndTheBodysObject) {
    std::vector<std::string> bodyLog, childLog;
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    GameObject& body = Make("Body");
    body.GetTransform().SetPosition({0, 2, 0});
    auto* rb = body.AddComponent<Rigidbody>();
    body.AddComponent<ContactRecorder>([&](ContactRecorder& r) { r.out = &bodyLog; });
    GameObject& foot = Make("Foot", &body.GetTransform());
    // The foot's centre starts at y = 1 and its lowest point at 0.75, leaving a drop of 0.25 to
    // the ground's top.
    foot.GetTransform().SetLocalPosition({0, -1, 0});
    foot.AddComponent<SphereCollider>([](SphereCollider& s) { s.radius = 0.25f; });
    foot.AddComponent<ContactRecorder>([&](ContactRecorder& r) { r.out = &childLog; });
    Seconds(2.0);

    EXPECT_EQ(childLog, std::vector<std::string>{"collide Ground"});
    EXPECT_EQ(bodyLog, std::vector<std::string>{"collide Ground"});
    // The foot has no Rigidbody of its own, so its collider belongs to the one on the parent.
    EXPECT_EQ(foot.GetComponent<Collider>()->AttachedRigidbody(), rb);
    // The compound rests on its child: body at 0.5 + 0.25 + 1.
    EXPECT_NEAR(body.GetTransform().Position().y, 1.75f, 0.02f);
}

// The ground's recorder destroys the ball from inside its own hook. The ball's recorder is due a
// hook for the same contact and must not get it, so its log stays empty.
TEST_F(ContactTest, NoCallbackReachesAnObjectDestroyedDuringTheDispatch) {
    std::vector<std::string> groundLog, ballLog;
    Box("Ground", {0, 0, 0}, {10, 1, 10}).AddComponent<ContactRecorder>([&](ContactRecorder& r) {
        r.out = &groundLog;
        r.destroyOtherOnEnter = true;
    });
    Rigidbody& ball = Ball("Ball", {0, 0.8f, 0}, 0.25f);
    ball.GetGameObject().AddComponent<ContactRecorder>([&](ContactRecorder& r) { r.out = &ballLog; });
    Seconds(1.0);
    EXPECT_EQ(groundLog, std::vector<std::string>{"collide Ball"});
    EXPECT_TRUE(ballLog.empty());
    EXPECT_EQ(GameObject::Find("Ball"), nullptr);
}

TEST_F(ContactTest, DisabledComponentsGetNoCallbacks) {
    std::vector<std::string> zoneLog;
    GameObject& zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    auto* rec = zone.AddComponent<ContactRecorder>([&](ContactRecorder& r) { r.out = &zoneLog; });
    // The recorder is off before the first step, so it misses the enter. The contact is tracked
    // all the same, which is why enabling it later yields a stay and not a late enter.
    rec->SetEnabled(false);
    Ball("Ball", {0, 0, 0}, 0.25f, false);
    Step(3);
    EXPECT_TRUE(zoneLog.empty());
    rec->SetEnabled(true);
    Step();
    EXPECT_EQ(zoneLog, std::vector<std::string>{"stay Ball"});
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsSilently) {
    std::vector<std::string> zoneLog;
    GameObject& zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    zone.AddComponent<ContactRecorder>([&](ContactRecorder& r) { r.out = &zoneLog; });
    Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.25f, false);
    Step(2);
    // Disabling the collider drops the contact without an exit. The next two steps add nothing to
    // the log, and enabling it again starts a new contact with its own enter.
    ball.GetGameObject().GetComponent<Collider>()->SetEnabled(false);
    Step(2);
    EXPECT_EQ(zoneLog, (std::vector<std::string>{"enter Ball", "stay Ball"}));
    ball.GetGameObject().GetComponent<Collider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(zoneLog.back(), "enter Ball");
}

}  // namespace
}  // namespace Rv::Testing
