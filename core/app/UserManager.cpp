/*
 * Stores a handle to the hub for App() to return.
 */
#include "core/app/UserManager.h"

#include "core/app/AppManager.h"

namespace Tenvar::Engine {

void UserManager::Initialize(AppManager& app) { _app = Rv::Ref<AppManager>(&app); }

}  // namespace Tenvar::Engine
