#pragma once
// The backends that need large libraries (the window with GL and the audio device; the video
// decoder and the recorder's encoder) are built as modules and loaded only when wanted: each module
// exports one C function returning its table. The module resolves the engine's symbols from the
// executable that loads it, so there is one engine (one log, one clock) in the process.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/WindowPlatform.h"
#include "engine/video/MP4Recorder.h"
#include "engine/video/VideoPlayer.h"

namespace Rv {

/// Bumped when a table or a type in it changes, so a stale module is refused rather than called.
inline constexpr uint32_t kBackendModuleAbi = 2;

struct WindowBackendModule {
    uint32_t abi = kBackendModuleAbi;
    /// Opens the window; nullptr (with `error` set) when it cannot.
    std::unique_ptr<IWindowPlatform> (*open)(const WindowSettings& settings, std::string& error) = nullptr;
};

struct MediaBackendModule {
    uint32_t abi = kBackendModuleAbi;
    VideoPlayer::BackendFactory makeDecoder = nullptr;    ///< videos with their pictures
    MP4Recorder::EncoderFactory makeEncoder = nullptr;    ///< the recorder's MP4 files
};

/// The entry points the modules export (extern "C", so their names are plain).
inline constexpr const char* kWindowModuleEntry = "RvWindowBackendModule";
inline constexpr const char* kMediaModuleEntry = "RvMediaBackendModule";

/// A loaded module, every symbol bound at once (a missing one fails the load, not a later call).
/// Its code stays loaded for the process once opened.
class LoadedModule {
public:
    /// Loads `path`; nullptr with `error` set (the loader's own reason) when it cannot.
    [[nodiscard]] static std::unique_ptr<LoadedModule> Open(const std::string& path, std::string& error);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    /// The exported symbol `name`, or nullptr.
    [[nodiscard]] void* Symbol(const char* name) const noexcept;

private:
    explicit LoadedModule(void* handle) noexcept : _handle(handle) {}
    void* _handle;
};

/// The table a module's entry point returns, checked against this build's ABI; nullptr with `error`.
template <typename Table>
[[nodiscard]] const Table* ModuleTable(const LoadedModule& module, const char* entry, std::string& error) {
    using Entry = const Table* (*)();
    void* symbol = module.Symbol(entry);
    if (!symbol) {
        error = std::string("no entry point ") + entry;
        return nullptr;
    }
    const Table* table = reinterpret_cast<Entry>(symbol)();
    if (!table || table->abi != kBackendModuleAbi) {
        error = "built for another version of the app";
        return nullptr;
    }
    return table;
}

}  // namespace Rv
