/*
 * Holds the enabled players and ticks them once per input phase with the unscaled frame time, so
 * they keep playing when game time is scaled. Players add and remove themselves as they are
 * enabled and disabled.
 */
#include "engine/video/VideoSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Time.h"
#include "engine/video/VideoPlayer.h"

namespace Rv {

VideoSystem& VideoSystem::Get() {
    Runtime* rt = Runtime::Current();
    assert(rt && "video players need a running engine");
    if (auto* system = rt->FindSystem<VideoSystem>()) return *system;
    return static_cast<VideoSystem&>(rt->AdoptSystem(std::make_unique<VideoSystem>()));
}

void VideoSystem::Add(VideoPlayer& player) { _players.emplace_back(&player); }

void VideoSystem::Remove(VideoPlayer& player) noexcept {
    // References whose player is already gone are swept out as well.
    std::erase_if(_players, [&player](const Ref<VideoPlayer>& p) { return !p || p.Get() == &player; });
}

void VideoSystem::OnInputPhase() {
    // A handler may enable or disable players: walk a copy.
    _scratch = _players;
    // Checked again for each player, because an earlier one's handler may have destroyed or
    // disabled it during this walk.
    for (const Ref<VideoPlayer>& p : _scratch)
        if (VideoPlayer* player = p.Get(); player && player->IsActiveAndEnabled()) player->Tick(Time::UnscaledDeltaTime());
}

}  // namespace Rv
