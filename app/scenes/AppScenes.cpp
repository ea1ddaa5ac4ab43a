/*
 * Builds the start-up and main menu scenes in code, and registers the app's scenes by name
 * together with the factories the hub needs. RegisterAppScenes has to run before a scene is opened
 * by name. Building "Initialization" then creates the hub object with its services, the common UI
 * and the splash, and, on a normal start, the initializer that leads to the main menu. Startup()
 * is shared state read during that build, both for the scene table and for the initializer, so it
 * must be set beforehand; changing it later does not alter a hub already built.
 */
#include "app/scenes/AppScenes.h"

#include "app/scenes/ArTestScene.h"
#include "app/scenes/FaceFiltersScene.h"
#include "app/scenes/LanderScene.h"
#include "app/scenes/MarsExplorationScene.h"
#include "app/scenes/MarsLandingScene.h"
#include "app/scenes/MarsOverviewScene.h"
#include "app/scenes/ModelScenes.h"
#include "app/scenes/OrbitScene.h"
#include "app/scenes/PortalScene.h"
#include "ar/recording/SharingController.h"
#include "timeline/TimelineBuilder.h"
#include "ui/controllers/CommonUIBuilder.h"
#include "ui/widgets/UiPalette.h"

#include "core/app/AppInitializer.h"
#include "core/app/AppManager.h"
#include "core/app/UserManager.h"
#include "core/level/LevelController.h"
#include "core/save/RedvaleSaveManager.h"
#include "core/scenes/RedvaleScenesController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "input/GlobalInput.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/PushNotificationsController.h"
#include "services/audio/RedvaleAudioClips.h"
#include "services/audio/RedvaleAudioManager.h"
#include "services/content/ContentManager.h"
#include "services/localization/HubLanguageStore.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "services/styles/StyleSheetLoader.h"
#include "engine/ui/RichText.h"
#include "ui/controllers/CommonUI.h"
#include "ui/widgets/WidgetFactory.h"
#include "ui/widgets/PhoneScreenScaler.h"

namespace Redvale {

using Tenvar::SceneID;
using namespace Tenvar::Engine;

// Returns a mutable reference to the one set of options, created on first use, so a caller can
// change the start before the first scene is built.
StartupOptions& Startup() {
    static StartupOptions options;
    return options;
}

std::shared_ptr<const AppConfig> ShippedAppConfig() {
    // Built once and shared as const: each call hands out the same object, so holders cannot
    // change it for one another. The designated initializers must stay in the order in which
    // AppConfig declares its fields.
    static const auto config = std::make_shared<const AppConfig>(AppConfig{
        ._promoBuild = false,
        ._saveProgress = true,
        ._languageSwitchEnabled = true,
        ._defaultStyleSheet = {"Default"},
        ._chineseStyleSheet = {"Chinese"},
        ._orientationChangeEnabled = false,
        ._defaultHorizontalCanvasScalerValue = 0.6f,
        ._enableAndroidCameraPermissionMsg = false,
        ._debugTutorialID = -1,
        ._enableRecModeEvents = false,
        ._makerWebsiteUrl = "https://www.tenvar.example/",
        ._partnerAppPageUrl = "https://www.halcyra.example/redvale",
    });
    return config;
}

std::shared_ptr<const ScenesConfig> ShippedScenesConfig() {
    // Ties each scene ID to the name a scene is registered under. The two hub names must match the
    // RegisterScene calls at the end of this file letter for letter, so a rename has to be made in
    // both places.
    static const auto config = std::make_shared<const ScenesConfig>(std::vector<SceneConfig>{
        {SceneID::Initialization, "Initialization"},
        {SceneID::MainMenu, "MainMenu"},
        {SceneID::Level0, "MarsExploration"},
        {SceneID::Level1, "MarsLanding"},
        {SceneID::Level2, "MarsOverview"},
        {SceneID::Level3, "RoversOverview"},
        {SceneID::Level4, "Portal"},
        {SceneID::Level5, "Lander"},
        {SceneID::Level6, "RoversOverviewAR"},
        {SceneID::Level7, "Skyreach"},
        {SceneID::Level8, "RocketLaunch"},
        {SceneID::Level9, "RocketStages"},
        {SceneID::Level10, "CommandModule"},
        {SceneID::Level11, "SpaceSuit"},
        {SceneID::Level12, "FaceFilters"},
    });
    return config;
}

std::shared_ptr<const ScenesConfig> DevelopmentScenesConfig() {
    static const auto config = [] {
        // Works on a copy, so the shipped table stays as it is. Its 15 entries keep their order
        // and the AR test scene follows as the 16th.
        std::vector<SceneConfig> scenes = ShippedScenesConfig()->Scenes();
        scenes.push_back({kARTestSceneID, kARTestSceneName});
        return std::make_shared<const ScenesConfig>(std::move(scenes));
    }();
    return config;
}

namespace {

// The analytics controller sits below the UI and the content; these reach them for it.
void ShowAnalyticsDialog(const std::string& message) {
    // The common UI is looked up at the moment of the call, not when the callback is installed,
    // because the hub's services are added before that UI is built. Until it exists the message
    // goes to the log instead of being lost.
    if (CommonUI* ui = CommonUI::Instance())
        ui->ShowCommonDialog(message);
    else
        Rv::Debug::Log("[CommonDialog] " + message);
}

std::string CurrentPageName() {
    // Content may not be up yet, and may have no current page; both cases give an empty name.
    const auto* content = AppManager::Content();
    const auto* page = content ? content->CurrentPage() : nullptr;
    return page ? page->name : std::string();
}

}  // namespace

// Adds the services in a fixed order and fills in their settings on the way. The analytics
// callbacks are plain functions that fetch the UI and the content when called, so neither has to
// exist at this point.
void AddHubServices(Rv::GameObject& hub) {
    hub.AddComponent<Tenvar::AnalyticsController>([](Tenvar::AnalyticsController& a) {
        a.showCommonDialog = ShowAnalyticsDialog;
        a.currentPageName = CurrentPageName;
    });
    hub.AddComponent<RedvaleSaveManager>([](RedvaleSaveManager& m) {
        m.config = std::make_shared<const Tenvar::SaveSystem::SaveSystemConfig>();
    });
    hub.AddComponent<UserManager>();
    hub.AddComponent<Tenvar::GlobalInput>();
    hub.AddComponent<Tenvar::RedvaleAudioManager>(
        [](Tenvar::RedvaleAudioManager& a) { a._config = Tenvar::RedvaleAudioClips::MakeShippedConfig(); });
    hub.AddComponent<RedvaleScenesController>(
        [](RedvaleScenesController& s) {
            // A development start may open scenes outside the shipped table, and reload them.
            s._scenesConfig = Startup().runInitializer ? ShippedScenesConfig() : DevelopmentScenesConfig();
        });
    hub.AddComponent<Tenvar::SharingController>();
    hub.AddComponent<Tenvar::PushNotificationsController>([](Tenvar::PushNotificationsController& p) {
        p._key = Tenvar::PushNotificationsController::KeyFromSetting();
    });
}

namespace {

// The menu scenes show no world: their camera only clears the screen to the space-blue ground.
void AddBackdropCamera(Rv::Scene& scene) {
    // Both hub scenes call this for themselves, so each has its own camera under the "MainCamera"
    // tag.
    Rv::GameObject& go = scene.CreateObject("Main Camera");
    go.SetTag("MainCamera");
    go.AddComponent<Rv::Camera>([](Rv::Camera& c) {
        c.clearFlags = Rv::CameraClearFlags::SolidColor;
        c.backgroundColor = Palette::kSpace;
    });
}

// What the screen shows while the hub starts: the app's name on the space-blue ground.
void AddSplash(Rv::Scene& scene) {
    Rv::GameObject& go = scene.CreateObject("Splash");
    // A low order keeps the splash at the back: a canvas with a higher order, 0 for instance, is
    // drawn over it.
    go.AddComponent<Rv::Canvas>([](Rv::Canvas& c) { c.sortingOrder = -10; });
    go.AddComponent<Rv::CanvasScaler>([](Rv::CanvasScaler& s) { Redvale::UsePhoneScreen(s); });
    Rv::GameObject& title = Rv::GameObject::Create("SplashTitle", &go.GetTransform());
    Rv::RectTransform::Of(title).SetSizeDelta({1000.0f, 200.0f});
    title.AddComponent<Rv::Text>([](Rv::Text& t) {
        t.text = "REDVALE";
        t.fontSize = 96.0f;
        t.fontStyle = Rv::FontStyle::Bold;
        t.color = Palette::kAccent;
        t.alignment = Rv::TextAnchor::MiddleCenter;
    });
    // The name as the language files spell it, once the hub's localization is up.
    Tenvar::Widgets::Localize(title, "APP_NAME", true);
}

// The first scene: the hub (services first, so they exist when it sets them up), the persistent
// common UI (so the first level's close shows its loading view), then the level with its
// initializer, which opens the main menu once the hub is ready.
void BuildInitialization(Rv::Scene& scene) {
    // Every text in every language uses the shipped styles; Chinese glyphs come from the font fallback.
    Rv::TextStyleSheet::SetDefault(Tenvar::StyleSheetLoader::Load());
    Rv::GameObject& hub = scene.CreateObject("AppManager");
    AddHubServices(hub);
    hub.AddComponent<AppManager>([](AppManager& m) { m._appConfig = ShippedAppConfig(); });

    BuildCommonUI(scene);
    AddBackdropCamera(scene);
    AddSplash(scene);

    Rv::GameObject& level = scene.CreateObject("Initialization");
    level.AddComponent<Tenvar::LevelController>(
        [](Tenvar::LevelController& l) { l._currentSceneID = SceneID::Initialization; });
    level.AddComponent<SetTargetFramerate>();
    level.AddComponent<PreventScreenOff>();
    // Without the initializer nothing in this scene leads on to the main menu; it stays open until
    // the runner opens another scene.
    if (Startup().runInitializer)
        level.AddComponent<AppInitializer>([](AppInitializer& a) { a._sceneToLoad = SceneID::MainMenu; });
}

// Adds no hub, services or common UI of its own: those are made in BuildInitialization, which
// therefore has to come first. Only the backdrop, the menu's UI and a level object carrying this
// scene's ID are new.
void BuildMainMenu(Rv::Scene& scene) {
    AddBackdropCamera(scene);
    BuildMainMenuUI(scene);
    Rv::GameObject& level = scene.CreateObject("MainMenu");
    level.AddComponent<Tenvar::LevelController>(
        [](Tenvar::LevelController& l) { l._currentSceneID = SceneID::MainMenu; });
}

}  // namespace

void RegisterAppScenes(Tenvar::SupportedLanguage runLanguage) {
    // The factories are registered along with the scenes, before the hub is built and needs its
    // localization and content. `runLanguage` is handed on as it is, including `none`, the
    // default.
    Tenvar::RegisterLocalizationFactory(Tenvar::HubLanguageStore(), runLanguage);
    Tenvar::RegisterContentFactory();
    // These two names are also compared literally in WindowSession.cpp, where they select the
    // plain window title; a rename has to reach that check as well as the scene table.
    Rv::SceneManager::RegisterScene("Initialization", BuildInitialization);
    Rv::SceneManager::RegisterScene("MainMenu", BuildMainMenu);
    RegisterLanderScene();
    RegisterOrbitScene();
    RegisterMarsLandingScene();
    RegisterMarsExplorationScene();
    RegisterMarsOverviewScene();
    RegisterModelScenes();
    RegisterFaceFiltersScene();
    RegisterPortalScene();
    // Registered on every start, but listed only in DevelopmentScenesConfig(), so the table of a
    // normal start has no entry for it.
    Rv::SceneManager::RegisterScene(kARTestSceneName, BuildARTestScene);
}

}  // namespace Redvale
