// The window backend's module entry: what the app calls after loading it for a window.
#include "engine/desktop/DesktopPlatform.h"
#include "engine/platform/BackendModule.h"

namespace {

std::unique_ptr<Rv::IWindowPlatform> Open(const Rv::WindowSettings& settings, std::string& error) {
    return Rv::DesktopPlatform::Create(settings, error);
}

const Rv::WindowBackendModule kTable{.abi = Rv::kBackendModuleAbi, .open = &Open};

}  // namespace

extern "C" __attribute__((visibility("default"))) const Rv::WindowBackendModule* RvWindowBackendModule() {
    return &kTable;
}
