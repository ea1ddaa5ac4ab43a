/*
 * Exercises the AR level controller in a built scene, along with components used beside it:
 * AREvents, the point cloud visual, the scale buttons and the occlusion mask. Each test calls
 * Build first, then acts through the level or by running frames. Event order is checked by
 * recording names into vectors, either the fixture's `relayed` and `sent` or a local one, so a
 * missing, extra or misplaced event fails the comparison.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ar/AREvents.h"
#include "ar/ARPlacementScaler.h"
#include "ar/ARPointCloudLifetimeManager.h"
#include "ar/OcclusionMask.h"
#include "engine/ar/ARPointCloudManager.h"
#include "engine/ar/ARSimulation.h"
#include "tests/ar/ARFixture.h"

namespace Tenvar::Testing {
namespace {

using ::testing::ElementsAre;

class ARLevelControllerTest : public ARFixture {};

TEST_F(ARLevelControllerTest, InitializingCountsThePlayAndLogsTheOpeningWithThePageName) {
    Build();
    EXPECT_EQ(level->State(), LevelState::PROGRESS);
    EXPECT_TRUE(infoToggle);
    EXPECT_EQ(save->ARPlaysCount(), 1);
    EXPECT_THAT(sent, ElementsAre("ar_scene_opened"));
    EXPECT_TRUE(log.Contains("[GA] CurrentPageEvent ar_scene_opened apollo_11"));
    EXPECT_FALSE(manager->Enabled());
    EXPECT_EQ(level->ARRig(), rig.Get());
}

TEST_F(ARLevelControllerTest, ANormalRunRelaysEveryPlacementEventAndItsAnalytics) {
    Build([](ARSceneManager& m) { m._allowTouchPlacement = true; });
    StartPlacement();
    Frame();
    Scan();
    Tap(1);
    level->EnableArSceneManager(false);  // as the AR screens do once placed
    // StartPlacement and its frame give the first two, Scan the next three and the tap the last.
    EXPECT_THAT(relayed, ElementsAre("needGround", "started", "valid", "groundSet", "valid", "finished"));
    // Enabling and disabling the scene manager each send ar_warning_accepted: the first comes from
    // StartPlacement, the second from the call above.
    EXPECT_THAT(sent, ElementsAre("ar_scene_opened", "ar_warning_accepted", "ar_ground_set", "ar_placed",
                                  "ar_warning_accepted"));

    // Without a page name, page events are skipped.
    page.clear();
    level->EnableArSceneManager(false);
    EXPECT_EQ(Sent("ar_warning_accepted"), 2);
}

TEST_F(ARLevelControllerTest, InfoToggleBecomesTagVisibility) {
    Build();
    std::vector<bool> shown;
    level->OnToggleTagsVisiblity.Subscribe([&](bool v) { shown.push_back(v); });
    level->OnInfoToggleStateChange(false);
    level->OnInfoToggleStateChange(true);
    EXPECT_THAT(shown, ElementsAre(false, true));
    EXPECT_TRUE(log.Contains("OnInfoToggleStateChange False"));
}

TEST_F(ARLevelControllerTest, ClosingLogsSceneExitBeforeTheBaseCloseAndStopsTheRelays) {
    Build();
    // -1 tells a close event that was not raised from one raised before scene_exit was sent, which
    // would give 0.
    int sentAtClose = -1;
    level->onBeforeLevelClose.Subscribe([&] { sentAtClose = Sent("scene_exit"); });
    level->CloseScene();
    EXPECT_EQ(sentAtClose, 1);
    EXPECT_EQ(level->State(), LevelState::CLOSED);
    relayed.clear();
    // Calls the manager directly: it still exists after the close, so an empty `relayed` shows
    // that the level no longer listens.
    manager->StartPlacingARScene();
    manager->FinishPlacingARScene();
    EXPECT_TRUE(relayed.empty());
}

TEST_F(ARLevelControllerTest, ALevelWithoutSceneManagerOrWithADestroyedOneStillWorks) {
    Build(nullptr, /*withSceneManager=*/false);
    EXPECT_EQ(level->State(), LevelState::PROGRESS);
    // Without a manager the level answers with neutral values, and the setters below have nothing
    // to act on; the analytics still go out.
    EXPECT_FLOAT_EQ(level->SceneScale(), 1.0f);
    EXPECT_FALSE(level->IsGroundLevelSet());
    level->EnableArSceneManager(true);
    level->EnableARRaycasting(true);
    level->SetGroundLevel();
    level->PlaceARScene();
    level->SetScale(2.0f);
    Frame();
    EXPECT_EQ(Sent("ar_warning_accepted"), 1);
    level->CloseScene();
    EXPECT_EQ(Sent("scene_exit"), 1);
}

TEST_F(ARLevelControllerTest, SceneManagerDestroyedBeforeTheCloseIsSkipped) {
    Build();
    // The level still holds the reference it got in Build, which now points to a destroyed
    // component.
    Rv::DestroyImmediate(*manager);
    level->CloseScene();
    EXPECT_EQ(Sent("scene_exit"), 1);
}

TEST_F(ARLevelControllerTest, AREventsBecomeSceneEventsAndSwitchTheFeaturePoints) {
    Build();
    auto* clouds = rig->GetGameObject().GetComponent<Rv::ARPointCloudManager>();
    std::vector<std::string> seen;
    auto* arEvents = Make("AREvents").AddComponent<AREvents>([&](AREvents& e) {
        e._arSceneManager = manager;
        e._pointCloidManager = clouds;
    });
    arEvents->BeforeARReady.Subscribe([&] { seen.emplace_back("before"); });
    arEvents->GroundLevelSet.Subscribe([&] { seen.emplace_back("ground"); });
    arEvents->OnARReady.Subscribe([&] { seen.emplace_back("ready"); });
    // Switched off first, so that finding it on after the next frame proves that something turned
    // it on for the search.
    clouds->SetEnabled(false);
    StartPlacement();
    Frame();
    EXPECT_TRUE(clouds->Enabled());  // the ground must be found: feature points show
    Scan();
    EXPECT_FALSE(clouds->Enabled());
    level->PlaceARScene();
    EXPECT_THAT(seen, ElementsAre("before", "ground", "ready"));
}

TEST_F(ARLevelControllerTest, PointCloudVisualHidesWhenTheGroundIsSet) {
    Build();
    auto* clouds = rig->GetGameObject().GetComponent<Rv::ARPointCloudManager>();
    // Set before placement starts, because the visual checked below is made from this prefab.
    clouds->pointCloudPrefab = {"Points", [](Rv::GameObject& root) { root.AddComponent<ARPointCloudLifetimeManager>(); }};
    StartPlacement();
    Seconds(0.5);
    ASSERT_EQ(clouds->PointClouds().size(), 1u);
    Rv::GameObject& visual = clouds->PointClouds()[0]->GetGameObject();
    EXPECT_EQ(visual.GetComponent<ARPointCloudLifetimeManager>()->PointCloud(), clouds->PointClouds()[0]);
    EXPECT_TRUE(visual.ActiveSelf());
    Scan();
    EXPECT_FALSE(visual.ActiveSelf());
}

TEST_F(ARLevelControllerTest, ScalerSelectsTheButtonOfTheCurrentScale) {
    Build();
    std::vector<std::string> calls;
    auto* scaler = Make("Scaler").AddComponent<ARPlacementScaler>([&](ARPlacementScaler& s) {
        s._scales = {1.0f, 0.5f, 0.2f};
        s.deselectAll = [&] { calls.emplace_back("none"); };
        s.selectButton = [&](int i) { calls.push_back(std::to_string(i)); };
    });
    StartPlacement();
    Frame();
    scaler->OnShown();
    EXPECT_EQ(scaler->SelectedIndex(), 2);
    EXPECT_TRUE(log.Contains("_normalizedScaleCache 0.2"));
    level->SetScale(2.0f);
    Frame();
    EXPECT_EQ(scaler->SelectedIndex(), 1);
    level->SetScale(3.0f);  // 0.333: no button
    Frame();
    Frame();  // unchanged: no reselection
    EXPECT_EQ(scaler->SelectedIndex(), -1);
    // The scaler works with 1 / scale: 5 gives 0.2 and index 2, 2 gives 0.5 and index 1, 3 gives
    // 0.333 and no index. Each change clears the buttons first, then selects a match if there is
    // one.
    EXPECT_THAT(calls, ElementsAre("none", "2", "none", "1", "none"));
}

TEST_F(ARLevelControllerTest, OcclusionMaskTrailsItsPlayerHorizontallyAndIgnoresHeight) {
    Build();
    Rv::GameObject& player = Make("Rover");
    auto* mask = Make("Mask").AddComponent<OcclusionMask>();
    mask->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    Frame();  // no player: stays
    EXPECT_EQ(mask->GetTransform().Position(), Rv::Vector3(0.0f, 2.0f, 0.0f));
    mask->SetTrackedTransform(&player);
    player.GetTransform().SetPosition({6.0f, -3.0f, 0.0f});
    Frame();
    EXPECT_NEAR(mask->GetTransform().Position().x, 0.1f, 1e-4f);  // a 60th of the way
    EXPECT_FLOAT_EQ(mask->GetTransform().Position().y, 2.0f);
    Seconds(10.0);
    // If each frame closes a 60th of the gap, the 600 frames of ten seconds at 60 a second leave 6
    // * (59/60)^600, about 0.00025, within the tolerance.
    EXPECT_NEAR(mask->GetTransform().Position().x, 6.0f, 1e-3f);
    // With the mask near x 6 and z 0, the two points put its edge between 7.9 and 8.1 along z; the
    // height of 500 plays no part.
    EXPECT_TRUE(mask->IsInsideMask({6.0f, 500.0f, 7.9f}));
    EXPECT_FALSE(mask->IsInsideMask({6.0f, 2.0f, 8.1f}));
    Rv::DestroyImmediate(player);
    Frame();  // a player that went away is no fault
}

}  // namespace
}  // namespace Tenvar::Testing
