/*
 * Checks that a sideways swipe turns an object about the up axis and that two pivots follow the
 * attitude of the device. Tests feed touches or a gyro attitude into the input state, run frames
 * and read the resulting rotation. The fixture's hub supplies the input and app components, which
 * have to exist before a rotating object is added.
 */
#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "engine/math/Math.h"
#include "input/GlobalInput.h"
#include "input/GyroController.h"
#include "input/TouchRotation.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

class Rotation : public Rv::Testing::EngineFixture {
protected:
    Rotation() {
        Rv::GameObject& hub = Make("hub");
        // Kept inactive while its components are added, so that they wake together with the
        // configuration in place.
        hub.SetActive(false);
        hub.AddComponent<GlobalInput>();
        hub.AddComponent<Engine::AppManager>(
            [](Engine::AppManager& m) { m._appConfig = std::make_shared<Engine::AppConfig>(); });
        hub.SetActive(true);
    }
    // Spreads the move over ten equal frames at a fixed height, then returns the signed turn from
    // world forward in degrees.
    float Swipe(TouchRotation& r, float fromX, float toX) {
        platform.QueueTouch(0, {fromX, 900}, Rv::TouchPhase::Began);
        Frame();
        for (int i = 1; i <= 10; ++i) {
            platform.QueueTouch(0, {fromX + (toX - fromX) * static_cast<float>(i) / 10.0f, 900}, Rv::TouchPhase::Moved);
            Frame();
        }
        platform.QueueTouch(0, {toX, 900}, Rv::TouchPhase::Ended);
        Frames(600);  // let the turn settle
        return Rv::SignedAngle(Rv::Vector3Forward, r.GetTransform().Forward(), Rv::Vector3Up);
    }
};

TEST_F(Rotation, SwipeAcrossTurnsByItsShareOfTheScreenWidth) {
    auto& r = *Make("model").AddComponent<TouchRotation>();
    // The full width is worth 360 degrees: 300 of 1080 pixels give 100, positive for a leftward
    // swipe.
    EXPECT_NEAR(Swipe(r, 800, 500), 100.0f, 0.5f);
    auto& inv = *Make("inverse").AddComponent<TouchRotation>([](TouchRotation& t) { t._inversed = true; });
    // Leaves the second swipe to the inverted object alone.
    r.DisableInput();
    EXPECT_NEAR(Swipe(inv, 800, 500), -100.0f, 0.5f);
}

TEST_F(Rotation, DisabledInputFreezesTheObject) {
    auto& r = *Make("model").AddComponent<TouchRotation>([](TouchRotation& t) { t._enableOnAwake = false; });
    EXPECT_NEAR(Swipe(r, 800, 500), 0.0f, 1e-3f);
}

TEST_F(Rotation, GyroTurnsThePivotsWithTheAttitude) {
    Rv::GameObject& y = Make("y");
    Rv::GameObject& z = Make("z");
    Rv::Input::State().gyroAttitude = Rv::Euler(90, 0, 0);  // lying flat: the calibration pose
    auto* gyro = Make("gyro").AddComponent<GyroController>([&](GyroController& g) {
        g._axisY = Rv::Ref<Rv::GameObject>(&y);
        g._axisZ = Rv::Ref<Rv::GameObject>(&z);
    });
    Frame();
    const glm::quat rest = y.GetTransform().LocalRotation();
    // Multiplying on the right turns the device by 30 degrees about its own z axis.
    Rv::Input::State().gyroAttitude = Rv::Euler(90, 0, 0) * Rv::Euler(0, 0, 30);
    Frame();
    // The two changes are added because either pivot may take up the turn.
    EXPECT_GT(Rv::Angle(rest, y.GetTransform().LocalRotation()) + Rv::Angle(glm::quat(1, 0, 0, 0), z.GetTransform().LocalRotation()), 1.0f);
    gyro->DetachGyro();
    const glm::quat frozen = z.GetTransform().LocalRotation();
    Rv::Input::State().gyroAttitude = Rv::Euler(10, 20, 30);
    Frame();
    // Exact equality holds only if nothing writes to the pivot after detaching.
    EXPECT_EQ(z.GetTransform().LocalRotation(), frozen);
}

}  // namespace
}  // namespace Tenvar
