/*
 * Registers the app's key with a push service and, when no service was supplied, keeps the
 * registrations in memory. Start schedules the registration on Android, while
 * InitializedPushNotifications performs it at once for a direct caller. The recording service
 * needs StartInit before EndInit, since EndInit stores whatever key is pending.
 */
#include "services/analytics/PushNotificationsController.h"

#include <cstdlib>
#include <utility>

#include "core/routines/BehaviourExtensions.h"
#include "engine/platform/Application.h"

namespace Tenvar {

std::string_view EnumName(InFocusDisplayType t) noexcept {
    switch (t) {
        case InFocusDisplayType::None:
            return "None";
        case InFocusDisplayType::InAppAlert:
            return "InAppAlert";
        case InFocusDisplayType::Notification:
            return "Notification";
    }
    return {};
}

void RecordingPushService::StartInit(const std::string& appKey) {
    _pendingKey = appKey;
}

void RecordingPushService::HandleNotificationOpened(
    std::function<void(const PushNotificationOpened&)> handler) {
    openedHandler = std::move(handler);
}

void RecordingPushService::EndInit() {
    // Taking the key out leaves the pending one empty, so a second EndInit without a StartInit
    // records an empty key, not the old one again.
    registrations.push_back(std::exchange(_pendingKey, {}));
}

void RecordingPushService::SetInFocusDisplaying(InFocusDisplayType type) {
    inFocusDisplaying = type;
}

std::string PushNotificationsController::KeyFromSetting() {
    const char* key = std::getenv(kKeySetting);
    return key ? std::string(key) : std::string();
}

void PushNotificationsController::Start() {
    if (_key.empty() || Rv::Application::Platform() != Rv::RuntimePlatform::Android) return;
    // The delayed call holds a Ref and looks the component up again when it runs, as it may be
    // gone five seconds later.
    const Rv::Ref<PushNotificationsController> self(this);
    Extensions::BehaviourExtensions::Delay(*this, 5.0f, [self] {
        if (PushNotificationsController* c = self.Get()) c->InitializedPushNotifications();
    });
}

void PushNotificationsController::InitializedPushNotifications() {
    // Checked again because this can be called without going through Start.
    if (_key.empty()) return;
    if (!service) service = std::make_shared<RecordingPushService>();
    service->StartInit(_key);
    service->HandleNotificationOpened([](const PushNotificationOpened&) {});
    service->EndInit();
    service->SetInFocusDisplaying(InFocusDisplayType::Notification);
}

}  // namespace Tenvar
