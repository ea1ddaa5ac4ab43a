#pragma once
// How the service hub meets services that live in higher layers: each service component on the
// hub's object says which slot it fills and does its own set-up step; objects the hub creates
// come from factories the app's composition registers.
#include <cstdint>
#include <string_view>

namespace Tenvar::Engine {

class AppManager;

/// Slots of the hub, in the order they are set up.
enum class HubService : uint8_t {
    Analytics,
    Save,
    User,
    Input,
    Audio,
    Scenes,
    Sharing,
    Localization,
    Content,
    PushNotifications,
    Count
};

std::string_view EnumName(HubService s) noexcept;

/// A component on the hub's object that the hub finds and sets up.
class IHubService {
public:
    virtual ~IHubService() = default;
    [[nodiscard]] virtual HubService HubSlot() const noexcept = 0;
    /// This service's step of the hub's set-up (load the save, initialize input, ...).
    virtual void OnHubInitialize(AppManager& /*hub*/) {}
};

/// A plain object the hub creates and owns (localization, content).
class IHubObject {
public:
    virtual ~IHubObject() = default;
};

}  // namespace Tenvar::Engine
