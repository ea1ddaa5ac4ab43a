#pragma once
// Game time as the frame loop advances it. One clock per process; the Runtime resets it.
#include <cstdint>

namespace Rv {

struct TimeState {
    float timeScale = 1.0f;
    double time = 0.0;                ///< Scaled seconds since start, at the start of this frame.
    double unscaledTime = 0.0;        ///< Unscaled seconds since start, at the start of this frame.
    float deltaTime = 0.0f;           ///< Scaled duration of this frame.
    float unscaledDeltaTime = 0.0f;   ///< Unscaled duration of this frame.
    float fixedDeltaTime = 0.02f;     ///< Length of one physics step.
    double fixedTime = 0.0;           ///< Scaled time of the last physics step.
    double levelLoadTime = 0.0;       ///< `time` when the last single-mode scene load finished.
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    [[nodiscard]] static float TimeScale() noexcept { return s.timeScale; }
    /// Negative or non-finite scales are refused (kept at 0), so time never runs backwards.
    static void SetTimeScale(float scale) noexcept;
    [[nodiscard]] static double time() noexcept { return s.inFixedStep ? s.fixedTime : s.time; }
    [[nodiscard]] static double UnscaledTime() noexcept { return s.unscaledTime; }
    [[nodiscard]] static float DeltaTime() noexcept { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    [[nodiscard]] static float UnscaledDeltaTime() noexcept { return s.unscaledDeltaTime; }
    [[nodiscard]] static float FixedDeltaTime() noexcept { return s.fixedDeltaTime; }
    [[nodiscard]] static int64_t FrameCount() noexcept { return s.frameCount; }
    /// Real seconds since start; in headless runs the sum of the fixed unscaled frame times.
    [[nodiscard]] static double RealtimeSinceStartup() noexcept { return s.unscaledTime; }
    [[nodiscard]] static double TimeSinceLevelLoad() noexcept { return s.time - s.levelLoadTime; }

    /// Written only by the frame loop.
    static TimeState s;
};

}  // namespace Rv
