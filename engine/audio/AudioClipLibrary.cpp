/*
 * Turns a clip name into decoded sound. Load checks the name, looks in a process-wide cache, and
 * on a miss reads the .wav through Resources and has WavFile decode it. A failure is logged and
 * gives nullptr without being cached, so the next call for that name tries again.
 */
#include "engine/audio/AudioClipLibrary.h"


#include <filesystem>
#include <map>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/storage/Resources.h"

namespace Rv {
namespace {

// Keyed by content folder and name, so a test that points elsewhere never sees stale clips.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}

}  // namespace

bool AudioClipLibrary::IsValidName(std::string_view name) noexcept {
    // With slashes refused below, barring a leading dot also rules out "." and "..", so "a..b"
    // passes and "../x" does not.
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(std::string_view name) {
    if (!IsValidName(name)) {
        Debug::LogWarning(Str("[Audio] invalid clip name: ", name));
        return nullptr;
    }
    // A valid name cannot contain '|', so the last one in the key marks where the folder ends.
    const std::string key = Str(Application::ContentPath(), '|', name);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const TextResult bytes = Resources::Load(std::filesystem::path("Audio") / (std::string(name) + ".wav"),
                                             ContentKind::Audio);
    if (!bytes) {
        Debug::LogError(Str("[Audio] clip ", name, " not loaded: ", bytes.error));
        return nullptr;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.text->data());
    WavReadResult result = WavFile::Decode(std::span(data, bytes.text->size()), std::string(name));
    if (!result.Ok()) {
        Debug::LogError(Str("[Audio] clip ", name, " not loaded: ", result.error));
        return nullptr;
    }
    cache.emplace(key, result.clip);
    return result.clip;
}

void AudioClipLibrary::Clear() noexcept {
    // Clips that callers still hold stay alive through their shared_ptr.
    Cache().clear();
}

}  // namespace Rv
