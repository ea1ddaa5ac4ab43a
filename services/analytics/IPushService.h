#pragma once
// The push-notification service as the app uses it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tenvar {

enum class InFocusDisplayType : uint8_t { None, InAppAlert, Notification };

std::string_view EnumName(InFocusDisplayType t) noexcept;

/// What the service tells about a notification the user opened.
struct PushNotificationOpened {
    std::string notificationId;
};

class IPushService {
public:
    virtual ~IPushService() = default;
    /// Starts registering the app under `appKey`.
    virtual void StartInit(const std::string& appKey) = 0;
    virtual void HandleNotificationOpened(std::function<void(const PushNotificationOpened&)> handler) = 0;
    virtual void EndInit() = 0;
    virtual void SetInFocusDisplaying(InFocusDisplayType type) = 0;
};

/// Records what it was asked, for headless runs and tests. The key stays in memory only.
class RecordingPushService final : public IPushService {
public:
    void StartInit(const std::string& appKey) override;
    void HandleNotificationOpened(std::function<void(const PushNotificationOpened&)> handler) override;
    void EndInit() override;
    void SetInFocusDisplaying(InFocusDisplayType type) override;

    /// Completed registrations (StartInit followed by EndInit), in order, by key.
    std::vector<std::string> registrations;
    InFocusDisplayType inFocusDisplaying = InFocusDisplayType::InAppAlert;
    std::function<void(const PushNotificationOpened&)> openedHandler;

private:
    std::string _pendingKey;
};

}  // namespace Tenvar
