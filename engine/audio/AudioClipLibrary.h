#pragma once
// Clips shipped with the app, found by name under the content folder ("Audio/<name>.wav") and
// decoded once.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Rv {

class AudioClipLibrary {
public:
    /// The clip, or nullptr (with a warning) when the name is unsafe, missing or unreadable.
    /// Names are plain file stems: no folders, so data cannot reach outside the audio folder.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Load(std::string_view name);
    /// True when `name` can be a clip name (letters, digits, '_', '-', '.', not starting with '.').
    [[nodiscard]] static bool IsValidName(std::string_view name) noexcept;
    /// Forgets decoded clips (tests switch content folders).
    static void Clear() noexcept;
};

}  // namespace Rv
