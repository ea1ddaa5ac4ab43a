/*
 * Presses play on a page with and without a scene, and checks the level's state together with the
 * page id and mode kept by the content manager. Both tests go through the same helper and differ
 * only in the scene id, so a difference in outcome comes from that alone.
 */
#include <gtest/gtest.h>

#include "core/level/LevelController.h"
#include "tests/timeline/quiz/QuizFixture.h"
#include "timeline/UICMSPage.h"

namespace {

// Play closes the level towards the page's scene and remembers the page; a page without a
// scene (scene id 0) must leave both alone.
class PlayButton : public QuizTesting::QuizFixture {
protected:
    PlayButton() {
        level = Make("Level").AddComponent<Tenvar::LevelController>();
        page = Make("Page").AddComponent<UICMSPage>();
        Frame();
    }
    // A frame passes after showing the page and another after the click, so the checks see the
    // settled state.
    void Play(const Tenvar::CMSPage& content) {
        page->Show(&content, nullptr, nullptr, true);
        Frame();
        page->PlayButtonClick();
        Frame();
    }

    Tenvar::LevelController* level = nullptr;
    UICMSPage* page = nullptr;
};

TEST_F(PlayButton, WithoutASceneNeitherClosesNorStoresThePage) {
    Tenvar::CMSPage content;
    content.id = 117;
    content.recModeNoUI = true;
    content.sceneID = Tenvar::SceneID::None;
    Play(content);
    EXPECT_NE(level->State(), Tenvar::LevelState::CLOSED);
    EXPECT_FALSE(log.Contains("Level closed!"));
    // -1 means that no page has been stored.
    EXPECT_EQ(Content().LastSelectedTimelineElementID(), -1);
    EXPECT_FALSE(Content().LastSelectedTimelineElementInRecModeNoUI());
}

TEST_F(PlayButton, WithASceneStoresThePageAndClosesTheLevel) {
    Tenvar::CMSPage content;
    content.id = 117;
    content.recModeNoUI = true;
    content.sceneID = Tenvar::SceneID::Level5;
    Play(content);
    EXPECT_EQ(level->State(), Tenvar::LevelState::CLOSED);
    EXPECT_EQ(Content().LastSelectedTimelineElementID(), 117);
    EXPECT_TRUE(Content().LastSelectedTimelineElementInRecModeNoUI());
}

}  // namespace
