#pragma once
// The app's audio manager: a service on the hub's object, set up by the hub rather than on its own
// creation (it does not register as a singleton either; reach it through AppManager::Audio()).
#include "core/app/HubService.h"
#include "services/audio/AudioManager.h"

namespace Tenvar {

class RedvaleAudioManager final : public AudioManager<RedvaleAudioManager>, public Engine::IHubService {
public:
    [[nodiscard]] Engine::HubService HubSlot() const noexcept override { return Engine::HubService::Audio; }
    void OnHubInitialize(Engine::AppManager& /*hub*/) override { Initialize(); }
    void Initialize() override { AudioManager<RedvaleAudioManager>::Initialize(); }

protected:
    void Awake() override {}
};

}  // namespace Tenvar
