#pragma once
// The ears of the scene. The listener's position is where positional sounds are heard from; the
// static pause silences every source that does not ignore it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rv {

class AudioListener final : public Component {
public:
    static void SetPause(bool paused) noexcept { s_paused = paused; }
    [[nodiscard]] static bool Pause() noexcept { return s_paused; }

    /// The first enabled listener, or nullptr (positional sounds are then heard from the origin).
    [[nodiscard]] static AudioListener* Active() noexcept;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    inline static bool s_paused = false;
    inline static std::vector<Ref<AudioListener>> s_enabled;
};

}  // namespace Rv
