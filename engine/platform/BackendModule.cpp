#include "engine/platform/BackendModule.h"

#include <dlfcn.h>

#include <cstdlib>

namespace Rv {

bool DisplayAvailable() noexcept {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::unique_ptr<LoadedModule> LoadedModule::Open(const std::string& path, std::string& error) {
    // RTLD_NOW: an engine symbol the executable does not export fails the load, with its name.
    // RTLD_NODELETE: the code stays for the process, since the libraries below it may keep threads
    // and exit handlers of their own.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* reason = ::dlerror();
        error = reason ? reason : "cannot load " + path;
        return nullptr;
    }
    return std::unique_ptr<LoadedModule>(new LoadedModule(handle));
}

LoadedModule::~LoadedModule() { ::dlclose(_handle); }

void* LoadedModule::Symbol(const char* name) const noexcept { return ::dlsym(_handle, name); }

}  // namespace Rv
