/*
 * Keeps enabled listeners in a static list in enable order; Active returns the first one still
 * alive, and dead entries are swept out whenever a listener is enabled or disabled.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace Rv {

AudioListener* AudioListener::Active() noexcept {
    for (const auto& l : s_enabled)
        if (AudioListener* live = l.Get()) return live;
    return nullptr;
}

void AudioListener::OnEnable() {
    std::erase_if(s_enabled, [](const Ref<AudioListener>& l) { return !l; });
    s_enabled.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase_if(s_enabled, [this](const Ref<AudioListener>& l) { return !l || l.Get() == this; });
}

}  // namespace Rv
