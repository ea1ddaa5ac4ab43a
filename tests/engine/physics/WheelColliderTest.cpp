/*
 * Checks a four-wheeled car on a large flat box: resting on its springs, driving, steering,
 * braking and parking on a slope. The fixture builds the car and lets it settle for a second, so a
 * test begins with the wheels carrying the body. Torque, steering and brake settings stay on a
 * wheel until they are changed. Expected values are mostly loose limits, since the motion comes
 * out of springs and tyre grip.
 */
#include <cmath>

#include "engine/math/Math.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Rv::Testing {
namespace {

class WheelColliderTest : public PhysicsFixture {
protected:
    void SetUp() override {
        Box("Ground", {0, 0, 0}, {200, 1, 200});
        GameObject& car = Make("Car");
        // The mounts start at 1.2 - 0.2 = 1.0, which is 0.5 above the ground's top. Radius and
        // suspension together reach 0.6, so the wheels can touch from the start.
        car.GetTransform().SetPosition({0, 1.2f, 0});
        car.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {1.5f, 0.5f, 3.0f}; });
        body = car.AddComponent<Rigidbody>([](Rigidbody& r) { r.SetMass(100.0f); });
        // Wheels 0 and 1 are the front pair and 2 and 3 the rear pair, left before right. Drive
        // relies on this order when it steers.
        const glm::vec3 mounts[4] = {{-0.8f, -0.2f, 1.2f}, {0.8f, -0.2f, 1.2f}, {-0.8f, -0.2f, -1.2f}, {0.8f, -0.2f, -1.2f}};
        for (int i = 0; i < 4; ++i) {
            GameObject& w = Make("Wheel" + std::to_string(i), &car.GetTransform());
            w.GetTransform().SetLocalPosition(mounts[i]);
            wheels[i] = w.AddComponent<WheelCollider>([](WheelCollider& wc) {
                wc.radius = 0.3f;
                wc.suspensionDistance = 0.3f;
            });
        }
        Seconds(1.0);  // settle on the springs
    }
    // Torque goes to all four wheels and steering to the front two. Both remain set after the call
    // returns, so a test that wants the car to coast or brake has to clear the torque itself.
    void Drive(float torque, float steer, double seconds) {
        for (WheelCollider* w : wheels) w->SetMotorTorque(torque);
        wheels[0]->SetSteerAngle(steer);
        wheels[1]->SetSteerAngle(steer);
        Seconds(seconds);
    }

    // SetUp fills these pointers, which refer to components on the car and its wheel objects.
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};
};

TEST_F(WheelColliderTest, RestsOnItsSpringsWithWheelsOnTheGround) {
    for (WheelCollider* w : wheels) EXPECT_TRUE(w->IsGrounded());
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
    glm::vec3 pos;
    glm::quat rot;
    wheels[0]->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.5f + 0.3f, 0.05f);  // the wheel's centre one radius above the ground
    EXPECT_NEAR(pos.x, -0.8f, 0.01f);
    EXPECT_EQ(wheels[0]->AttachedRigidbody(), body);
}

TEST_F(WheelColliderTest, MotorTorqueDrivesForwardAndSteeringTurnsRight) {
    Drive(100.0f, 0.0f, 2.0);
    const glm::vec3 afterStraight = body->GetTransform().Position();
    EXPECT_GT(afterStraight.z, 1.0f);
    EXPECT_LT(std::abs(afterStraight.x), 0.1f * afterStraight.z);
    EXPECT_GT(wheels[2]->Rpm(), 0.0f);
    // Turning the velocity into the car's own axes checks that it moves nose first, whichever way
    // it is heading.
    EXPECT_GT(body->GetTransform().InverseTransformDirection(body->Velocity()).z, 0.5f);

    // The car is still rolling from the first drive, so the turn is measured from the position
    // saved above.
    Drive(100.0f, 25.0f, 2.0);
    EXPECT_GT(body->GetTransform().Position().x, afterStraight.x + 0.5f);
    EXPECT_GT(body->GetTransform().Forward().x, 0.2f);  // heading turned right
    glm::vec3 pos;
    glm::quat rot;
    wheels[0]->GetWorldPose(pos, rot);
    const glm::vec3 wheelForward = rot * glm::vec3(0, 0, 1);
    // The y part of forward x wheelForward is positive when the wheel points to the right of the
    // car. At 25 degrees it is about sin 25° = 0.42.
    EXPECT_GT(glm::dot(glm::cross(body->GetTransform().Forward(), wheelForward), glm::vec3(0, 1, 0)), 0.1f);
}

TEST_F(WheelColliderTest, BrakesStopTheCar) {
    Drive(100.0f, 0.0f, 2.0);
    for (WheelCollider* w : wheels) {
        w->SetMotorTorque(0.0f);
        w->SetBrakeTorque(500.0f);
    }
    Seconds(3.0);
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
}

// Parked on a slope, braked wheels hold the car where the tyres grip; wheels without brakes roll,
// and brakes too weak to stop a moving car do not hold it.
TEST_F(WheelColliderTest, BrakedWheelsHoldACarParkedOnASlope) {
    struct Case {
        float slope, brake, speed;
        bool holds;
    };
    // In the last case the brakes can give about 4 * 5 / 0.3 = 67 N against a slope pull of 100 *
    // 9.81 * sin 3° = 51 N. That small surplus barely slows a car doing 10 units per second within
    // the 5 s measured.
    for (const Case c : {Case{2.0f, 500.0f, 0.0f, true}, Case{8.0f, 500.0f, 0.0f, true}, Case{3.0f, 0.0f, 0.0f, false},
                         Case{3.0f, 5.0f, 10.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "slope " << c.slope << ", brake " << c.brake << ", speed " << c.speed);
        Rigidbody& car = *body;
        GameObject::Find("Ground")->GetTransform().SetRotation(Euler(c.slope, 0.0f, 0.0f));
        // The cases share one car, so pose, velocity and spin are reset each time. Tilting the car
        // like the ground lets all four wheels meet the surface together.
        car.GetTransform().SetPosition({0, 1.2f, 0});
        car.GetTransform().SetRotation(Euler(c.slope, 0.0f, 0.0f));
        car.SetVelocity(glm::vec3(0.0f));
        car.SetAngularVelocity(glm::vec3(0.0f));
        for (WheelCollider* w : wheels) w->SetBrakeTorque(c.brake);
        // The car settles on its springs first, so that this movement is not counted as sliding.
        Seconds(2.0);
        // Forward points downhill here. For the cases with speed 0 this also clears any motion
        // left over from settling.
        car.SetVelocity(car.GetTransform().Forward() * c.speed);
        const glm::vec3 start = car.GetTransform().Position();
        Seconds(5.0);
        const float moved = std::abs(car.GetTransform().Position().z - start.z);  // down the slope
        if (c.holds)
            EXPECT_LT(moved, 0.002f);
        else
            EXPECT_GT(moved, 0.2f);
    }
}

}  // namespace
}  // namespace Rv::Testing
