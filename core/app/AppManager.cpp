/*
 * Starts the app's services in a fixed order and hands them out by slot. Awake settles which hub
 * is the single instance, then Initialize fills two arrays: components found on the hub's own
 * object, and plain objects made by factories registered beforehand. A missing or failing service
 * is logged and start-up goes on, so completion means that every slot was tried, not that every
 * service works.
 */
#include "core/app/AppManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"

namespace Tenvar::Engine {
namespace {

// A function-local static is built on first use, so a factory can be registered even during static
// initialization, whatever the order of the source files.
std::array<AppManager::ObjectFactory, static_cast<size_t>(HubService::Count)>& Factories() {
    static std::array<AppManager::ObjectFactory, static_cast<size_t>(HubService::Count)> factories;
    return factories;
}

// The names the hub uses when it reports a missing service.
std::string_view ServiceTypeName(HubService s) noexcept {
    switch (s) {
        case HubService::Analytics: return "AnalyticsController";
        case HubService::Save: return "RedvaleSaveManager";
        case HubService::User: return "UserManager";
        case HubService::Input: return "GlobalInput";
        case HubService::Audio: return "RedvaleAudioManager";
        case HubService::Scenes: return "RedvaleScenesController";
        case HubService::Sharing: return "SharingController";
        case HubService::Localization: return "ZarodoRirodozozevoDaduvur";
        case HubService::Content: return "ContentManager";
        case HubService::PushNotifications: return "PushNotificationsController";
        case HubService::Count: break;
    }
    return {};
}

}  // namespace

std::string_view EnumName(HubService s) noexcept {
    switch (s) {
        case HubService::Analytics: return "Analytics";
        case HubService::Save: return "Save";
        case HubService::User: return "User";
        case HubService::Input: return "Input";
        case HubService::Audio: return "Audio";
        case HubService::Scenes: return "Scenes";
        case HubService::Sharing: return "Sharing";
        case HubService::Localization: return "Localization";
        case HubService::Content: return "Content";
        case HubService::PushNotifications: return "PushNotifications";
        case HubService::Count: break;
    }
    return {};
}

// Has to be called before the hub's Awake, which is when the factories are run. A second call for
// the same slot replaces the first factory.
void AppManager::SetFactory(HubService slot, ObjectFactory factory) {
    Factories()[static_cast<size_t>(slot)] = std::move(factory);
}

// Null when there is no hub yet or the hub has no configuration, so callers test the result.
const AppConfig* AppManager::Config() noexcept {
    const AppManager* hub = Instance();
    return hub ? hub->_appConfig.get() : nullptr;
}

IAnalyticsLogger* AppManager::AnalyticsLog() { return Service<IAnalyticsLogger>(HubService::Analytics); }

bool AppManager::IsInitialized() noexcept {
    const AppManager* hub = Instance();
    return hub && hub->_isInitialized;
}

void AppManager::Quit() { Rv::Application::Quit(); }

void AppManager::Awake() {
    // The base class runs first because the test below depends on the instance it has settled.
    PersistentBehaviourSingleton<AppManager>::Awake();
    if (Instance() != this) return;  // a duplicate: it is being destroyed and does nothing more
    Rv::Application::SetTargetFrameRate(60);
    Initialize();
}

void AppManager::OnDestroy() {
    // The slot is left as it is: the hub lives until the process ends.
    onInitializationComplete.Clear();
}

void AppManager::Initialize() {
    // Without a configuration no service is started, IsInitialized stays false and the completion
    // event is not raised, so whatever waits for it keeps waiting.
    if (!_appConfig) {
        Rv::Debug::LogError("AppConfig not found!");
        return;
    }
    // The order is the contract: the save is loaded before localization reads the saved language.
    SetUpService(HubService::Analytics);
    SetUpService(HubService::Save);
    SetUpService(HubService::User);
    SetUpService(HubService::Input);
    SetUpService(HubService::Audio);
    SetUpService(HubService::Scenes);
    SetUpService(HubService::Sharing);
    CreateObject(HubService::Localization);
    CreateObject(HubService::Content);
    SetUpService(HubService::PushNotifications);
    // Set before the event is raised, so a subscriber that asks IsInitialized gets true, and a
    // component that starts later can check the flag instead of subscribing.
    _isInitialized = true;
    if (onInitializationComplete.HasSubscribers()) onInitializationComplete.Raise();
}

// Searches the components on the hub's own object and takes the first whose HubSlot matches; a
// second one for the same slot is ignored.
void AppManager::SetUpService(HubService slot) {
    IHubService* found = nullptr;
    for (IHubService* s : GetGameObject().GetComponents<IHubService>())
        if (s->HubSlot() == slot) {
            found = s;
            break;
        }
    if (!found) {
        Rv::Debug::LogWarning(Rv::Str("[AppManager] ", ServiceTypeName(slot), " not found"));
        return;
    }
    // The slot array holds engine components, while the search yields the service interface, so a
    // cast across the two types is needed.
    auto* component = dynamic_cast<Rv::Component*>(found);
    // Stored before initialization, so the service can already be reached through the hub while it
    // initializes. It also stays in its slot if that call throws.
    _services[static_cast<size_t>(slot)] = Rv::Ref<Rv::Component>(component);
    // A failing service must not stop the rest of start-up.
    try {
        found->OnHubInitialize(*this);
    } catch (const std::exception& e) {
        Rv::Debug::LogError(Rv::Str("[AppManager] ", ServiceTypeName(slot), " failed to initialize: ", e.what()));
        return;
    }
    Rv::Debug::Log(Rv::Str("[AppManager] ", ServiceTypeName(slot), " ready"));
}

// Counterpart of SetUpService for services that are not components. The slot is filled only when
// the factory returns, so after an exception it holds no new object.
void AppManager::CreateObject(HubService slot) {
    const ObjectFactory& factory = Factories()[static_cast<size_t>(slot)];
    // An empty entry means that nothing was registered for this slot.
    if (!factory) {
        Rv::Debug::LogWarning(Rv::Str("[AppManager] ", ServiceTypeName(slot), " not found"));
        return;
    }
    try {
        _objects[static_cast<size_t>(slot)] = factory();
    } catch (const std::exception& e) {
        Rv::Debug::LogError(Rv::Str("[AppManager] ", ServiceTypeName(slot), " failed to initialize: ", e.what()));
        return;
    }
    Rv::Debug::Log(Rv::Str("[AppManager] ", ServiceTypeName(slot), " ready"));
}

// Covers the slots filled by SetUpService. Localization and Content are kept in the other array
// and have to be asked for through ServiceObject.
Rv::Component* AppManager::ServiceComponent(HubService slot) const noexcept {
    return _services[static_cast<size_t>(slot)].Get();
}

// The hub keeps ownership; callers receive a plain pointer and must not delete it.
IHubObject* AppManager::ServiceObject(HubService slot) const noexcept {
    return _objects[static_cast<size_t>(slot)].get();
}

}  // namespace Tenvar::Engine
