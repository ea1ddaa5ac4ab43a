// Every page of the timeline with a scene opens a working experience: the catalogue is walked,
// and each page's scene is opened headless over the hub as Play opens it, placed where it
// places (after the AR warning, once the simulated room is found), its gameplay view checked on
// screen, and the level closed back to the main menu.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/AppScenes.h"
#include "ar/ARLevelController.h"
#include "ar/ARSceneManager.h"
#include "ar/ui/ARBaseUI.h"
#include "core/level/LevelController.h"
#include "core/scenes/SceneID.h"
#include "core/scenes/ScenesConfig.h"
#include "engine/ar/ARSimulation.h"
#include "engine/core/Scene.h"
#include "services/content/CMSData.h"
#include "tests/app/scenes/ArFlowFixture.h"
#include "ui/views/GameplayView.h"

namespace Redvale {
namespace {

using Tenvar::SceneID;

// The scenes whose experience is not built yet. A page of one of them is expected not to open
// (its scene is missing); once the scene lands, its page's test fails until its row goes, so
// the table empties scene by scene.
const std::map<SceneID, const char*> kNotYetBuilt = {};

struct PageScene {
    int id = 0;
    std::string name;
    SceneID scene = SceneID::None;
};

// Read when the tests are listed too (CTest lists them without the content folder's setting), so
// the catalogue is found from this file's place in the source tree as well.
std::vector<PageScene> CataloguePages() {
    std::filesystem::path file = std::filesystem::path(Rv::Testing::ShippedContentDir()) / "Content" / "content.json";
    if (!std::filesystem::exists(file))
        file = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content" /
               "Content" / "content.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<PageScene> pages;
    if (text.str().empty()) return pages;
    for (const Tenvar::CMSPage& p : Tenvar::ParseCMSData(text.str()).pages)
        if (p.sceneID != SceneID::None) pages.push_back({p.id, p.name, p.sceneID});
    return pages;
}

void PrintTo(const PageScene& page, std::ostream* os) { *os << "page " << page.id << " (" << page.name << ")"; }

std::string SceneName(SceneID id) {
    for (const auto& c : ShippedScenesConfig()->Scenes())
        if (c.sceneID == id) return c.sceneFileName;
    return {};
}

class TimelineScenes : public ArFlow, public ::testing::WithParamInterface<PageScene> {
protected:
    /// The shown gameplay view of the open scene, or nullptr.
    static GameplayView* ShownGameplayView() {
        if (ARBaseUI* ui = ARBaseUI::Instance())
            if (GameplayView* view = ui->_gameplayView.Get(); view && view->IsVisible()) return view;
        for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
            for (int i = 0; i < scene->RootCount(); ++i)
                for (GameplayView* view : scene->GetRoot(i)->GetComponentsInChildren<GameplayView>())
                    if (view->IsVisible()) return view;
        return nullptr;
    }

    /// Accepts the warning and places the content as soon as the room gives it a valid spot.
    void Place() {
        Tenvar::ARLevelController* level = dynamic_cast<Tenvar::ARLevelController*>(Tenvar::LevelController::Instance());
        if (!level || !level->_arSceneManager) return;
        ARBaseUI* ui = ARBaseUI::Instance();
        if (ui && ui->_faceFilterSetup) {  // the face filters: views at once, nothing to place
            Seconds(1.0);
            return;
        }
        if (ui) {
            Seconds(1.0);  // the warning fades in
            ui->OnWarningPopupAccepted();
        }
        Seconds(0.6);
        Rv::ARSimulation::CompleteScan();
        for (int i = 0; i < 300 && !level->_arSceneManager->IsRaycastHitPositionValid(); ++i) Frame();
        ASSERT_TRUE(level->_arSceneManager->IsRaycastHitPositionValid()) << "no place for the content was found";
        level->PlaceARScene();
        Seconds(1.5);
    }
};

TEST_P(TimelineScenes, PlayOpensAWorkingExperienceThatClosesToTheMainMenu) {
    const PageScene& page = GetParam();
    const std::string scene = SceneName(page.scene);
    ASSERT_FALSE(scene.empty()) << "page " << page.id << " names a scene id the app does not know";
    RegisterAppScenes();
    if (const auto pending = kNotYetBuilt.find(page.scene); pending != kNotYetBuilt.end()) {
        EXPECT_FALSE(Rv::SceneManager::HasScene(scene))
            << "\"" << scene << "\" is built now: take it out of kNotYetBuilt, so its page is tested";
        GTEST_SKIP() << "expected to fail: \"" << scene << "\" (page " << page.id << ") is not built yet";
    }
    ASSERT_TRUE(Rv::SceneManager::HasScene(scene)) << "page " << page.id << " opens \"" << scene << "\", which is not built";

    Open(Base(), true, scene);
    ASSERT_TRUE(Rv::SceneManager::IsSceneLoaded(scene));
    Place();
    EXPECT_NE(ShownGameplayView(), nullptr) << "the experience's gameplay view shows";

    Tenvar::LevelController* level = Tenvar::LevelController::Instance();
    ASSERT_NE(level, nullptr);
    level->CloseLevel(SceneID::MainMenu);
    for (int i = 0; i < 600 && !Rv::SceneManager::IsSceneLoaded("MainMenu"); ++i) Frame();
    EXPECT_TRUE(Rv::SceneManager::IsSceneLoaded("MainMenu"));
    EXPECT_FALSE(Rv::SceneManager::IsSceneLoaded(scene));
}

std::string PageTestName(const ::testing::TestParamInfo<PageScene>& info) {
    std::string name = "Page" + std::to_string(info.param.id) + "_";
    for (char c : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TimelineScenes, ::testing::ValuesIn(CataloguePages()), PageTestName);

// The walk covers the catalogue: a page list read empty would pass every page vacuously.
TEST(TimelineScenesCatalogue, EveryPageWithASceneIsWalked) {
    const std::vector<PageScene> pages = CataloguePages();
    EXPECT_GE(pages.size(), 13u);
    for (const auto& [id, name] : kNotYetBuilt) EXPECT_EQ(SceneName(id), name) << "the table names the scene of its id";
}

}  // namespace
}  // namespace Redvale
