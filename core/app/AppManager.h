#pragma once
// The persistent service hub: finds or creates every app-wide service, sets them up in a fixed
// order, and hands them out through static accessors. A missing service leaves its accessor
// empty; callers check.
#include <array>
#include <functional>
#include <memory>

#include "core/analytics/AnalyticsEvent.h"
#include "core/app/AppConfig.h"
#include "core/app/HubService.h"
#include "core/singletons/BehaviourSingleton.h"
#include "engine/core/Event.h"

namespace Tenvar {
class GlobalInput;
class ContentManager;
class ZarodoRirodozozevoDaduvur;
class RedvaleAudioManager;
class PushNotificationsController;
class SharingController;
class AnalyticsController;
}  // namespace Tenvar

namespace Tenvar::Engine {

class RedvaleSaveManager;
class RedvaleScenesController;
class UserManager;

class AppManager final : public Commons::PersistentBehaviourSingleton<AppManager> {
public:
    using ObjectFactory = std::function<std::unique_ptr<IHubObject>()>;

    /// Registers how the hub creates its localization or content object. The app's composition
    /// calls this once before the first scene loads.
    static void SetFactory(HubService slot, ObjectFactory factory);

    // Accessors. The types live in other layers, so each is a template defaulted to its type and
    // is only instantiated where that type is known.
    [[nodiscard]] static const AppConfig* Config() noexcept;
    template <class T = RedvaleSaveManager> [[nodiscard]] static T* Save() { return Service<T>(HubService::Save); }
    template <class T = UserManager> [[nodiscard]] static T* User() { return Service<T>(HubService::User); }
    template <class T = RedvaleScenesController> [[nodiscard]] static T* Scenes() { return Service<T>(HubService::Scenes); }
    template <class T = ZarodoRirodozozevoDaduvur> [[nodiscard]] static T* Localization() { return HubObject<T>(HubService::Localization); }
    template <class T = ContentManager> [[nodiscard]] static T* Content() { return HubObject<T>(HubService::Content); }
    template <class T = GlobalInput> [[nodiscard]] static T* Input() { return Service<T>(HubService::Input); }
    template <class T = RedvaleAudioManager> [[nodiscard]] static T* Audio() { return Service<T>(HubService::Audio); }
    template <class T = PushNotificationsController> [[nodiscard]] static T* PushNotifications() { return Service<T>(HubService::PushNotifications); }
    template <class T = SharingController> [[nodiscard]] static T* Sharing() { return Service<T>(HubService::Sharing); }
    template <class T = AnalyticsController> [[nodiscard]] static T* Analytics() { return Service<T>(HubService::Analytics); }
    /// The analytics controller as the core layer sees it, or nullptr.
    [[nodiscard]] static IAnalyticsLogger* AnalyticsLog();
    [[nodiscard]] static bool IsInitialized() noexcept;

    /// Asks the platform to end the application.
    static void Quit();

    /// Raised once, at the end of Initialize.
    Rv::Event<> onInitializationComplete;

    std::shared_ptr<const AppConfig> _appConfig;  ///< scene data, shared read-only

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Initialize();
    void SetUpService(HubService slot);
    void CreateObject(HubService slot);
    [[nodiscard]] Rv::Component* ServiceComponent(HubService slot) const noexcept;
    [[nodiscard]] IHubObject* ServiceObject(HubService slot) const noexcept;

    template <class T>
    static T* Service(HubService slot) {
        const AppManager* hub = Instance();
        return hub ? dynamic_cast<T*>(hub->ServiceComponent(slot)) : nullptr;
    }
    template <class T>
    static T* HubObject(HubService slot) {
        const AppManager* hub = Instance();
        return hub ? dynamic_cast<T*>(hub->ServiceObject(slot)) : nullptr;
    }

    static constexpr size_t kSlots = static_cast<size_t>(HubService::Count);
    std::array<Rv::Ref<Rv::Component>, kSlots> _services;
    std::array<std::unique_ptr<IHubObject>, kSlots> _objects;
    bool _isInitialized = false;
};

}  // namespace Tenvar::Engine
