#pragma once
// Advances every enabled video player once per frame, in the input phase, so that components see
// this frame's video time and notifications in their Update.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Rv {

class VideoPlayer;

class VideoSystem final : public IFrameSystem {
public:
    /// After the UI's pointer handling: a seek pressed this frame is answered on the next one.
    [[nodiscard]] int Order() const noexcept override { return FrameOrder::Input + 50; }
    void OnInputPhase() override;

    /// The running engine's video system, created on first use.
    [[nodiscard]] static VideoSystem& Get();
    void Add(VideoPlayer& player);
    void Remove(VideoPlayer& player) noexcept;

private:
    std::vector<Ref<VideoPlayer>> _players, _scratch;
};

}  // namespace Rv
