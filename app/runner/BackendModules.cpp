/*
 * Opens the window and media modules from the library folder that belongs to the running
 * executable and hands out what their tables offer. Each module sits in a function-local static,
 * so it is opened on first use and the outcome, success or failure, stands until the process ends.
 */
#include "app/runner/BackendModules.h"

#include "app/runner/ContentLocation.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/video/HeadlessVideoBackend.h"

namespace Redvale {
namespace {

// One module's table, loaded once for the process; `error` says why when it is not there.
template <typename Table>
struct Backend {
    std::unique_ptr<Rv::LoadedModule> module;
    const Table* table = nullptr;
    std::string error;

    Backend(const char* file, const char* entry) {
        const std::string path = (ModuleFolderFor(RunningExecutable("redvale")) / file).string();
        module = Rv::LoadedModule::Open(path, error);  // the loader's reason names the file
        // `error` is read before it is overwritten: the entry lookup's reason gets the path put in
        // front.
        if (module && !(table = Rv::ModuleTable<Table>(*module, entry, error))) error = Rv::Str(path, ": ", error);
    }
};

const Backend<Rv::MediaBackendModule>& Media() {
    static const Backend<Rv::MediaBackendModule> media("media.so", Rv::kMediaModuleEntry);
    // A static as well, so the warning appears once though both factories come through here on
    // each call.
    static const bool said = [] {
        if (!media.table) Rv::Debug::LogWarning(Rv::Str("Media backend: not loaded (", media.error, ")"));
        return true;
    }();
    (void)said;
    return media;
}

}  // namespace

const Rv::WindowBackendModule* WindowBackend(std::string& error) {
    static const Backend<Rv::WindowBackendModule> window("window.so", Rv::kWindowModuleEntry);
    if (!window.table) error = window.error;
    return window.table;
}

std::unique_ptr<Rv::IVideoBackend> MakeDecoderOnDemand() {
    const auto* media = Media().table;
    return media ? media->makeDecoder() : std::make_unique<Rv::HeadlessVideoBackend>();
}

std::unique_ptr<Rv::IMediaEncoder> MakeEncoderOnDemand() {
    const auto* media = Media().table;
    return media ? media->makeEncoder() : nullptr;
}

}  // namespace Redvale
