#pragma once
namespace Rv {

/// The global listener. Pausing it silences every source that does not ignore the pause.
class AudioListener {
public:
    static void SetPause(bool paused) noexcept { s_paused = paused; }
    [[nodiscard]] static bool Pause() noexcept { return s_paused; }

private:
    inline static bool s_paused = false;
};

}  // namespace Rv
