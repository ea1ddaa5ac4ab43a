/*
 * Plays short JSON scripts through the headless runner and checks that their AR camera and
 * permission steps reach the engine. A small scene carries two probe components that turn the
 * camera pose and the permission into log lines. The scripts wait for those lines, so a step that
 * had no effect ends in a timeout and a non-zero exit code. Scripts with badly formed steps must
 * end with exit code 2.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "engine/ar/ARRig.h"
#include "engine/ar/ARSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/headless/HeadlessPlatform.h"
#include "tests/support/EngineFixture.h"
#include "engine/math/Math.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"

namespace Redvale {
namespace {

// Logs the tracked camera's pose whenever it changes.
class CameraProbe final : public Rv::Component {
protected:
    void Update() override {
        const Rv::Camera* cam = Rv::Camera::Main();
        if (!cam) return;
        const Rv::Vector3 p = cam->GetTransform().Position();
        // Yaw is rounded to whole degrees and the position below to hundredths, so float error
        // cannot spoil the text a script waits for: 1.9996 becomes 200 / 100 and prints as 2.
        const float yaw = std::round(Rv::EulerAngles(cam->GetTransform().Rotation()).y);
        const std::string line = Rv::Str("camera ", std::round(p.x * 100) / 100, " ", std::round(p.y * 100) / 100, " ",
                                         std::round(p.z * 100) / 100, " yaw ", yaw);
        // The text is compared, not the pose, so movement below the rounding logs nothing. The
        // empty start value makes the first pose count as a change.
        if (line != _last) Rv::Debug::Log(line);
        _last = line;
    }

private:
    std::string _last;
};

// Logs whether the camera is granted whenever that changes.
class PermissionProbe final : public Rv::Component {
protected:
    void Update() override {
        const bool granted = Rv::Application::HasUserAuthorization("android.permission.CAMERA");
        if (granted != _last) Rv::Debug::Log(Rv::Str("camera granted ", granted));
        _last = granted;
    }

private:
    // Starting at true means a run that begins with access granted logs nothing until it is
    // withdrawn.
    bool _last = true;
};

void BuildArScene(Rv::Scene& scene) {
    scene.CreateObject("Permission").AddComponent<PermissionProbe>();
    scene.CreateObject("AR Session").AddComponent<Rv::ARSession>();
    scene.CreateObject("AR Rig").AddComponent<Rv::ARRig>();
    scene.CreateObject("Probe").AddComponent<CameraProbe>();
}

class ArScript : public ::testing::Test {
protected:
    // Runs before each test, so the name is known when a script's "scene" entry asks for it.
    ArScript() { Rv::SceneManager::RegisterScene("ArScriptTest", BuildArScene); }
    int Run(const std::string& script) {
        const auto dir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-ar-script");
        // The unnamed stream closes at the end of this statement, which puts the text on disk
        // before the runner opens the file.
        std::ofstream((dir / "s.json").string()) << script;
        const std::vector<std::string> args{"--script", (dir / "s.json").string(), "--temp-data"};
        const int code = RunHeadless(ParseOptions(args, Rv::Testing::ShippedContentDir()).options, out, err);
        std::filesystem::remove_all(dir);
        return code;
    }
    std::ostringstream out, err;
};

TEST_F(ArScript, SetsAndMovesTheDevicePose) {
    // The move adds to the world axes whatever the yaw: 1+1, 2+0, 3-1 gives 2 2 2. It is spread
    // over half a second, so the end pose must not be logged yet when the next step looks. The
    // last arCamera gives no position and must keep the current one.
    EXPECT_EQ(Run(R"({"scene": "ArScriptTest", "steps": [
        {"arCamera": {"position": [1, 2, 3], "euler": [0, 90, 0]}},
        {"waitForLog": "camera 1 2 3 yaw 90", "timeout": 1},
        {"arMoveCamera": {"by": [1, 0, -1], "seconds": 0.5}},
        {"expectNoLog": "camera 2 2 2 yaw 90"},
        {"waitForLog": "camera 2 2 2 yaw 90", "timeout": 1},
        {"arCamera": {"euler": [0, 180, 0]}},
        {"waitForLog": "camera 2 2 2 yaw 180", "timeout": 1}
    ]})"),
              0)
        << err.str();
}

TEST_F(ArScript, SetsTheCameraPermission) {
    EXPECT_EQ(Run(R"({"scene": "ArScriptTest", "steps": [
        {"cameraPermission": {"granted": false, "answer": null}},
        {"waitForLog": "camera granted False", "timeout": 1},
        {"cameraPermission": {"granted": true}},
        {"waitForLog": "camera granted True", "timeout": 1}
    ]})"),
              0)
        << err.str();
    // An absent "granted" and a number in place of a boolean are both refused.
    EXPECT_EQ(Run(R"([{"cameraPermission": {}}])"), 2);
    EXPECT_EQ(Run(R"([{"cameraPermission": {"granted": 1}}])"), 2);
}

TEST_F(ArScript, MalformedStepsAreRefused) {
    EXPECT_EQ(Run(R"([{"arCamera": {}}])"), 2);
    EXPECT_NE(err.str().find("arCamera wants"), std::string::npos);
    // Two components do not make a vector, and a duration below zero is refused too.
    EXPECT_EQ(Run(R"([{"arMoveCamera": {"by": [1, 0], "seconds": 1}}])"), 2);
    EXPECT_EQ(Run(R"([{"arMoveCamera": {"by": [1, 0, 0], "seconds": -1}}])"), 2);
}

}  // namespace
}  // namespace Redvale
