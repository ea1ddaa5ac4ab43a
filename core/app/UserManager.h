#pragma once
#include "core/app/HubService.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tenvar::Engine {

class AppManager;

/// Holds the user's side of the hub; nothing more yet.
class UserManager final : public Rv::Component, public IHubService {
public:
    void Initialize(AppManager& app);
    [[nodiscard]] AppManager* App() const noexcept { return _app.Get(); }

    [[nodiscard]] HubService HubSlot() const noexcept override { return HubService::User; }
    void OnHubInitialize(AppManager& hub) override { Initialize(hub); }

private:
    Rv::Ref<AppManager> _app;
};

}  // namespace Tenvar::Engine
