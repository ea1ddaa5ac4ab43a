/*
 * Sets up an AR scene in a simulated room and drives it with simulated touches and frames. Build
 * makes the hub, ground, marker, content and rig first and the level last, because the level is
 * handed the scene manager made just before it. After Build, a test calls StartPlacement, runs a
 * frame and then Scan, and can place with Tap. What the level does is gathered in `relayed` and
 * `sent`, which tests compare in order.
 */
#include "tests/ar/ARFixture.h"

#include <algorithm>
#include <memory>

#include "core/app/AppManager.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARPointCloudManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARSession.h"
#include "engine/ar/ARSimulation.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "input/GlobalInput.h"

namespace Tenvar::Testing {

ARFixture::ARFixture() = default;

Rv::Vector2 ARFixture::Centre() {
    return {static_cast<float>(Rv::Screen::Width()) * 0.5f, static_cast<float>(Rv::Screen::Height()) * 0.5f};
}

void ARFixture::Build(const std::function<void(ARSceneManager&)>& configure, bool withSceneManager) {
    Rv::Runtime::BuildScope build;
    Rv::GameObject& hub = Make("Hub");
    auto service = std::make_shared<RecordingAnalyticsService>();
    service->sent = &sent;
    hub.AddComponent<AnalyticsController>([this, service](AnalyticsController& a) {
        a.service = service;
        // Reads `page` at each call, so a test can change or clear the page name after Build.
        a.currentPageName = [this] { return page; };
    });
    save = hub.AddComponent<Engine::RedvaleSaveManager>([](Engine::RedvaleSaveManager& m) {
        m.config = std::make_shared<const SaveSystem::SaveSystemConfig>();
    });
    hub.AddComponent<GlobalInput>();
    hub.AddComponent<Engine::AppManager>(
        [](Engine::AppManager& a) { a._appConfig = std::make_shared<Engine::AppConfig>(); });

    Make("AR Session").AddComponent<Rv::ARSession>();
    ground = &Make("Ground");
    ground->SetLayer(kGroundLayer);
    ground->AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) { 
        // Half the height is 0.005, so with the centre at -0.005 the box reaches from -0.01 up to
        // 0 in the object's own space.
        b.size = {20.0f, 0.01f, 20.0f};
        b.center = {0.0f, -0.005f, 0.0f};  // the top face is the ground
     });
    marker = &Make("Marker");
    markerValid = &Make("Valid", &marker->GetTransform());
    markerInvalid = &Make("Invalid", &marker->GetTransform());
    content = &Make("Content");

    Rv::GameObject& rigObject = Make("AR Rig");
    rig = rigObject.AddComponent<Rv::ARRig>();
    rigObject.AddComponent<Rv::ARPlaneManager>();
    rigObject.AddComponent<Rv::ARPointCloudManager>();
    rigObject.AddComponent<Rv::ARRaycastManager>();
    if (withSceneManager)
        manager = rigObject.AddComponent<ARSceneManager>([&](ARSceneManager& m) {
            m._groundLevelMask = 1 << kGroundLayer;
            m._groundTransform = ground;
            m._markerTransform = marker;
            m._markerValid = markerValid;
            m._markerInvalid = markerInvalid;
            m.m_Content = content;
            // Runs last, so a test can override the values above, as the Dynamic test does by
            // clearing _groundTransform.
            if (configure) configure(m);
        });

    Rv::Ref<ARSceneManager> m = manager;
    level = Make("Level").AddComponent<ARLevelController>([&, m](ARLevelController& l) {
        l._currentSceneID = SceneID::Level3;
        l._arSceneManager = m;
        l.setInfoToggleState = [this](bool on) { infoToggle = on; };
    });
    // `name` is captured by value because the inner lambda outlives this call; the pointer stays
    // good since the names are string literals.
    auto record = [this](const char* name) { return [this, name] { relayed.emplace_back(name); }; };
    level->ARScenePlacingStarted.Subscribe(record("started"));
    level->ARScenePlacingFinished.Subscribe(record("finished"));
    level->ARScenePlacingBecomeValid.Subscribe(record("valid"));
    level->ARScenePlacingBecomeInvalid.Subscribe(record("invalid"));
    level->ARSceneGroundLevelSet.Subscribe(record("groundSet"));
    level->ARSceneNeedGroundLevelSet.Subscribe(record("needGround"));
}

void ARFixture::StartPlacement() {
    level->EnableArSceneManager(true);
    level->EnableARRaycasting(true);
}

void ARFixture::Scan() {
    Rv::ARSimulation::CompleteScan();
    // The first frame's hit sets the ground; the marker finds the ground's collider only in the
    // second.
    Frames(2);
}

int ARFixture::Sent(std::string_view name) const {
    return static_cast<int>(std::count(sent.begin(), sent.end(), name));
}

void ARFixture::Tap(int holdFrames) {
    platform.QueueTouch(0, Centre(), Rv::TouchPhase::Began);
    Frame();
    // Starts at 1 because the Began frame counts as held: Tap(1) runs two frames in all, Tap(15)
    // runs sixteen.
    for (int i = 1; i < holdFrames; ++i) Frame();
    platform.QueueTouch(0, Centre(), Rv::TouchPhase::Ended);
    Frame();
}

void ARFixture::TwoFingerMove(Rv::Vector2 a, Rv::Vector2 from, Rv::Vector2 to) {
    platform.QueueTouch(0, a, Rv::TouchPhase::Began);
    platform.QueueTouch(1, from, Rv::TouchPhase::Began);
    Frame();
    // The fingers go down in a frame of their own, so the move has an earlier distance and angle
    // to be measured against.
    platform.QueueTouch(0, a, Rv::TouchPhase::Stationary);
    platform.QueueTouch(1, to, Rv::TouchPhase::Moved);
    Frame();
    platform.QueueTouch(0, a, Rv::TouchPhase::Ended);
    platform.QueueTouch(1, to, Rv::TouchPhase::Ended);
    Frame();
}

}  // namespace Tenvar::Testing
