#pragma once
// The UI fixture with a small hub (global input, audio, localization from the shipped texts), and
// a fresh UI master for every test.
#include <memory>

#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "input/GlobalInput.h"
#include "services/audio/RedvaleAudioClips.h"
#include "services/audio/RedvaleAudioManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "tests/support/UiFixture.h"
#include "ui/controllers/UIMasterController.h"

namespace Rv::Testing {

class UiHubFixture : public UiFixture {
protected:
    UiHubFixture() {
        UIMasterController::ResetInstance();
        Tenvar::RegisterLocalizationFactory();
        GameObject& hub = Make("Hub");
        input = hub.AddComponent<Tenvar::GlobalInput>();
        hub.AddComponent<Tenvar::RedvaleAudioManager>([](Tenvar::RedvaleAudioManager& a) {
            a._config = Tenvar::RedvaleAudioClips::MakeShippedConfig();
        });
        hub.AddComponent<Tenvar::Engine::AppManager>([](Tenvar::Engine::AppManager& m) {
            auto config = std::make_shared<Tenvar::Engine::AppConfig>();
            config->_languageSwitchEnabled = true;
            m._appConfig = config;
        });
        Frame();
    }
    ~UiHubFixture() override { UIMasterController::ResetInstance(); }

    void PressEscape() { PressKey(KeyCode::Escape); }

    Tenvar::GlobalInput* input = nullptr;
};

}  // namespace Rv::Testing
