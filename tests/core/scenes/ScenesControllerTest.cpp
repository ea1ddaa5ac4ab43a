/*
 * Asks the hub's scene controller for loads and checks the answer each gives and the state it
 * leaves behind. Answers are gathered in one list, so their values and order can be compared
 * together. A load that has work to do gets two frames before its answer is expected, while a
 * refused, failed or needless one must answer inside the call.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/HubFixture.h"

namespace Tenvar {
namespace {

using ::testing::ElementsAre;
using Testing::HubFixture;

class ScenesControl : public HubFixture {
protected:
    void SetUp() override {
        MakeHub();
        // Drops what building the hub logged, so that counts cover the test body alone.
        log.Clear();
    }
    std::vector<bool> results;
    // The callback holds `this`, so it must not outlive the fixture. Answers are stored in order
    // of arrival, not of request.
    std::function<void(bool)> Record() {
        return [this](bool ok) { results.push_back(ok); };
    }
};

TEST_F(ScenesControl, AdditiveLoadOfALoadedSceneAnswersAtOnceAndSingleLoadsAgain) {
    Scenes()->LoadScene("TestLevel3", false, Record());
    Frames(2);
    ASSERT_THAT(results, ElementsAre(true));
    Rv::Ref<LevelController> first(Level());
    Scenes()->LoadScene("TestLevel3", true, Record());
    // No frame has run since the request, so the second answer came within the call.
    EXPECT_THAT(results, ElementsAre(true, true));
    EXPECT_FALSE(Scenes()->IsLoading());
    Scenes()->LoadScene("TestLevel3", false, Record());
    EXPECT_TRUE(Scenes()->IsLoading());
    Frames(2);
    EXPECT_THAT(results, ElementsAre(true, true, true));
    EXPECT_FALSE(first) << "loaded afresh";
}

TEST_F(ScenesControl, AdditiveLoadKeepsTheMainScene) {
    Scenes()->LoadScene("TestLevel3", false, nullptr);
    Frames(2);
    Scenes()->LoadScene("MainMenu", true, Record());
    Frames(2);
    EXPECT_THAT(results, ElementsAre(true));
    EXPECT_TRUE(Scenes()->IsSceneLoaded("TestLevel3"));
    EXPECT_TRUE(Scenes()->IsSceneLoaded("MainMenu"));
    EXPECT_EQ(Scenes()->CurrentMainScene(), "TestLevel3");
}

TEST_F(ScenesControl, FailedLoadsReportFalseAndClearTheLoadingFlag) {
    Scenes()->LoadScene(std::string(), false, Record());
    EXPECT_TRUE(log.Contains("[ScenesController] scene sceneName is empty!"));
    Scenes()->LoadScene(SceneID::Level5, false, Record());  // configured, never built
    EXPECT_TRUE(log.Contains("Load scene fail"));
    EXPECT_FALSE(Scenes()->IsLoading());
    EXPECT_FALSE(Scenes()->IsSceneLoaded(""));
    EXPECT_THAT(results, ElementsAre(false, false));
}

TEST_F(ScenesControl, MissingConfigKeepsTheIdSoAReloadFailsTheSameWay) {
    Scenes()->LoadScene(SceneID::Level7, false, Record());
    Scenes()->ReloadScene(Record());
    EXPECT_EQ(Scenes()->CurrentSceneID(), SceneID::Level7);
    // Once for the load and once for the reload, which shows that the failed id was kept.
    EXPECT_EQ(log.Count("[ScenesConfig] config Level7 not found!"), 2);
    EXPECT_THAT(results, ElementsAre(false, false));
    (void)Scenes()->Config()->Get(static_cast<SceneID>(99));
    EXPECT_TRUE(log.Contains("[ScenesConfig] config 99 not found!")) << "unnamed ids print as numbers";
}

TEST_F(ScenesControl, SecondLoadWhileOneRunsIsRefused) {
    int unloads = 0;
    Scenes()->onSceneUnload.Subscribe([&] { ++unloads; });
    Scenes()->LoadScene("TestLevel3", false, Record());
    Scenes()->LoadScene("MainMenu", false, Record());
    Frames(2);
    // The refusal comes first because it is given during the call; the first load answers later,
    // in the frames.
    EXPECT_THAT(results, ElementsAre(false, true));
    // The refused request must not announce an unload of its own.
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(Scenes()->CurrentMainScene(), "TestLevel3");
}

}  // namespace
}  // namespace Tenvar
