#pragma once
// The app's scenes, registered by name, and the shipped configuration assets.
#include <memory>
#include <optional>

#include "core/app/AppConfig.h"
#include "core/scenes/SceneID.h"
#include "core/scenes/ScenesConfig.h"
#include "services/localization/SupportedLanguage.h"

namespace Rv {
class GameObject;
}

namespace Redvale {

/// Registers every scene builder of the app and the hub's object factories. Safe to call again.
/// A `runLanguage` other than `none` is this run's language: it stands in for the saved choice and
/// is not saved itself (a choice made in the app still is).
void RegisterAppScenes(Tenvar::SupportedLanguage runLanguage = Tenvar::SupportedLanguage::none);

/// The shipped switches and scene table.
std::shared_ptr<const Tenvar::Engine::AppConfig> ShippedAppConfig();
std::shared_ptr<const Tenvar::Engine::ScenesConfig> ShippedScenesConfig();
/// The shipped table plus the development scenes, for starts with --scene.
std::shared_ptr<const Tenvar::Engine::ScenesConfig> DevelopmentScenesConfig();

/// Adds the services that live on the hub's object, in the hub's order.
void AddHubServices(Rv::GameObject& hub);

/// How the first scene starts: with its initializer (the normal start) or, for development,
/// without one, so the runner can open another scene directly once the hub is up.
struct StartupOptions {
    bool runInitializer = true;
};
StartupOptions& Startup();

}  // namespace Redvale
