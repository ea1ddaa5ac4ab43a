/*
 * Builds a playable orbit level in memory and gives tests the handles to drive it and watch it.
 * The constructor makes the hub with its services first, then the dialog, the stage, the level
 * that is wired to them and last the heads-up view. A test calls Place to start the flight,
 * presses buttons at the fixed points, and reads the result from outcomes, tipsShown and the
 * dialog. The recorder is a fake that the test and the level share, so a test can switch recording
 * on or complete a share at will.
 */
#pragma once
// The orbit level as a scene has it, without the AR screens: a hub (save, audio, localization
// from the shipped texts), the common UI with its dialog, the orbit stage, the level and its
// heads-up view. Tests place the scene by calling the level's placement relay.
#include <memory>
#include <vector>

#include "core/app/AppManager.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "experiences/orbit/ISkyreachRecorder.h"
#include "experiences/orbit/MoonBehaviour.h"
#include "experiences/orbit/OrbitWorld.h"
#include "experiences/orbit/SatelliteControler.h"
#include "experiences/orbit/SatelliteView.h"
#include "experiences/orbit/SkyreachGameplayView.h"
#include "experiences/orbit/SkyreachHudBuilder.h"
#include "experiences/orbit/SkyreachLevelController.h"
#include "experiences/orbit/VictoryAreaBehaviour.h"
#include "input/GlobalInput.h"
#include "services/audio/RedvaleAudioClips.h"
#include "services/audio/RedvaleAudioManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "tests/experiences/orbit/FakeRecorder.h"
#include "tests/support/UiFixture.h"
#include "ui/controllers/CommonUI.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/dialogs/CommonDialog.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"

namespace Tenvar::Testing {

class SkyreachFixture : public Rv::Testing::UiFixture {
protected:
    // Places to press, measured from the middle of the canvas. The dialog's two buttons are placed
    // from kConfirm and kDecline below, so they move along with them. The points for the engine
    // and the separation must agree with where the heads-up view puts its buttons; nothing here
    // ties them together.
    static constexpr glm::vec2 kAccel = kCentre + glm::vec2(330.0f, -720.0f);
    static constexpr glm::vec2 kSeparation = kCentre + glm::vec2(-330.0f, -720.0f);
    static constexpr glm::vec2 kConfirm = kCentre + glm::vec2(200.0f, -300.0f);
    static constexpr glm::vec2 kDecline = kCentre + glm::vec2(-200.0f, -300.0f);

    SkyreachFixture() {
        // The master controller is one shared instance, so it is reset before the build and again
        // at the end. Otherwise a test could meet the controller of the test before it.
        UIMasterController::ResetInstance();
        RegisterLocalizationFactory();
        // The scope lasts until the constructor returns, so the hub, the dialog, the stage, the
        // level and the view are all built inside it.
        Rv::Runtime::BuildScope build;
        Rv::GameObject& hub = Make("Hub");
        hub.AddComponent<GlobalInput>();
        save = hub.AddComponent<Engine::RedvaleSaveManager>([](Engine::RedvaleSaveManager& m) {
            m.config = std::make_shared<const SaveSystem::SaveSystemConfig>();
        });
        hub.AddComponent<RedvaleAudioManager>(
            [](RedvaleAudioManager& a) { a._config = RedvaleAudioClips::MakeShippedConfig(); });
        hub.AddComponent<Engine::AppManager>(
            [](Engine::AppManager& m) { m._appConfig = std::make_shared<Engine::AppConfig>(); });

        BuildCommonUI();
        world = BuildOrbitWorld(Make("OrbitStage"));
        // The level gets its craft, its moon and its recorder while it is being set up. The tips
        // callback captures the fixture, so it must not be called once the fixture is gone.
        level = Make("Level").AddComponent<SkyreachLevelController>([this](SkyreachLevelController& l) {
            l._currentSceneID = SceneID::Level7;
            l._satelliteView = world.satellite;
            l._moonBehaviour = world.moon;
            l.recorder = recorder;
            l.showTips = [this] { ++tipsShown; };
        });

        view = &BuildSkyreachGameplayView(*canvasObject);
        accel = view->_accelBtn.Get();
        separation = view->_seperationBtn.Get();
        fuel = view->_fuelIndicator.Get();
        // Both endings go into one list in the order they come, so a test can check that a flight
        // ended once and how.
        level->onGameSuccess.Subscribe([this] { outcomes.push_back(0); });
        level->onGameFailed.Subscribe([this](int cause) { outcomes.push_back(cause); });
    }
    ~SkyreachFixture() override { UIMasterController::ResetInstance(); }

    // The button is 200 by 100 around the given position, so a press counts up to 100 to the side
    // and 50 up or down.
    UIButton& MakeButton(std::string name, Rv::GameObject& parent, glm::vec2 position) {
        Rv::Image& image = MakeImage(std::move(name), parent, {200.0f, 100.0f}, position);
        image.GetGameObject().AddComponent<UIImage>();
        return *image.GetGameObject().AddComponent<UIButton>();
    }

    // Works from the inside out: the label and buttons exist before the dialog that refers to
    // them, and the dialog before the CommonUI that holds it. The root and the dialog share one
    // size and sit centred, so offsets from kCentre hold for the buttons inside.
    void BuildCommonUI() {
        Rv::GameObject& root = Make("CommonUI", &canvasObject->GetTransform());
        Rv::RectTransform::Of(root).SetSizeDelta({1080.0f, 1920.0f});
        Rv::GameObject& go = Make("CommonDialog", &root.GetTransform());
        Rv::RectTransform::Of(go).SetSizeDelta({1080.0f, 1920.0f});
        Rv::GameObject& message = MakeRect("Message", go, {900.0f, 400.0f}).GetGameObject();
        message.AddComponent<Rv::Text>();
        auto* messageLabel = message.AddComponent<UIText>();
        auto& background = MakeButton("Background", go, {0.0f, 700.0f});
        auto& confirm = MakeButton("Confirm", go, kConfirm - kCentre);
        auto& decline = MakeButton("Decline", go, kDecline - kCentre);
        dialog = go.AddComponent<CommonDialog>([&](CommonDialog& d) {
            d._messageLabel = Rv::Ref<UIText>(messageLabel);
            d.BackgroundButton = Rv::Ref<UIButton>(&background);
            d._confirmButton = Rv::Ref<UIButton>(&confirm);
            d._declineButton = Rv::Ref<UIButton>(&decline);
        });
        root.AddComponent<CommonUI>([&](CommonUI& c) { c._commonDialog = Rv::Ref<CommonDialog>(dialog); });
    }

    /// What the AR screens do once the scene is placed: the level hears it, then the view shows.
    void Place() {
        level->OnARPlaced();
        view->Show(nullptr, true);
        Frame();  // the launch
    }

    SatelliteControler& craft() { return *world.controler; }
    [[nodiscard]] bool DialogShown() const { return dialog->IsVisible(); }
    // Gives an empty string while the dialog has no context, so a test can ask at any time.
    [[nodiscard]] std::string DialogMessage() const {
        return dialog->Context() ? dialog->Context()->Message() : std::string();
    }
    // Fetches the expected text through the app's own localization, so tests compare by key and
    // need no wording of their own. It works only once the hub has its AppManager.
    [[nodiscard]] static std::string Localized(const std::string& key) {
        return Engine::AppManager::Localization()->Get(key, true);
    }

    // Created before the constructor's body runs, so the level receives a real recorder and not
    // null.
    std::shared_ptr<FakeRecorder> recorder = std::make_shared<FakeRecorder>();
    OrbitWorld world;
    Rv::Ref<SkyreachLevelController> level;
    Rv::Ref<Engine::RedvaleSaveManager> save;
    // This and the plain pointers below are filled in by the constructor. They point to components
    // owned by their game objects, so the fixture must not delete them.
    SkyreachGameplayView* view = nullptr;
    UIButton* accel = nullptr;
    UIButton* separation = nullptr;
    Rv::Image* fuel = nullptr;
    CommonDialog* dialog = nullptr;
    std::vector<int> outcomes;  // 0 success, else the failure cause
    int tipsShown = 0;
};

}  // namespace Tenvar::Testing
