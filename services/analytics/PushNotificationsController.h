#pragma once
// Registers the app with the push-notification service: on Android 5 s after the first frame; on
// iPhone when the main menu asks (after a few AR plays).
#include <memory>
#include <string>

#include "core/app/HubService.h"
#include "engine/core/Component.h"
#include "services/analytics/IPushService.h"

namespace Tenvar {

class PushNotificationsController final : public Rv::Component, public Engine::IHubService {
public:
    /// The environment variable the app's composition reads the push key from.
    static constexpr const char* kKeySetting = "REDVALE_PUSH_KEY";

    /// The app's identifier at the push service: scene data, filled from a setting (never written
    /// in code); empty: no registration.
    std::string _key;
    /// Set by the app's composition; none: a recording service.
    std::shared_ptr<IPushService> service;

    /// The key from the setting `kKeySetting`, or "" when it is not set.
    [[nodiscard]] static std::string KeyFromSetting();

    void InitializedPushNotifications();

    [[nodiscard]] Engine::HubService HubSlot() const noexcept override {
        return Engine::HubService::PushNotifications;
    }

protected:
    void Start() override;
};

}  // namespace Tenvar
