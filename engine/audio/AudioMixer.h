#pragma once
// The software mixer: each frame it sums the voices of every enabled source into 48 kHz stereo
// float samples covering the frame's unscaled time. There is no output device here; the output
// goes to the taps (the recorder, the desktop backend's device) and a ring buffer the spectrum
// read-out reads. With neither, the voices only advance (SetKeepsHistory).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace Rv {

class AudioSource;

enum class FFTWindow : uint8_t { Rectangular, Hanning, Blackman };

std::string_view EnumName(FFTWindow w) noexcept;

class AudioMixer final : public IFrameSystem {
public:
    [[nodiscard]] int Order() const noexcept override { return FrameOrder::Audio; }
    static constexpr int kChannels = 2;
    static constexpr int kHistoryFrames = 16384;  ///< enough for the largest spectrum (8192 bins)

    /// Registers with `runtime`, which must outlive the mixer. The newest live mixer is Current().
    explicit AudioMixer(Runtime& runtime, std::string name = "Master");
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    [[nodiscard]] static AudioMixer* Current() noexcept { return s_current; }
    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] int SampleRate() const noexcept { return _sampleRate; }

    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, float volumeDb = 0.0f);
    /// Groups named `name`, in the order they were added.
    [[nodiscard]] std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(
        std::string_view name) const;

    /// Called with each block of freshly mixed interleaved stereo samples (valid during the call
    /// only; do not store the span).
    Connection Tap(std::function<void(std::span<const float>)> tap);
    /// The last out.size() / 2 frames, interleaved, oldest first; silence before the first mix.
    void ReadLast(std::span<float> out) const noexcept;
    /// The last out.size() samples of `channel` (0 left, 1 right), oldest first.
    void GetOutputData(std::span<float> out, int channel) const noexcept;
    /// Magnitudes of out.size() frequency bands (a power of two, 64..8192) over the recent output
    /// of `channel`; band k covers k * rate / (2 * size) Hz. A bad size logs and gives zeros.
    void GetSpectrumData(std::span<float> out, int channel, FFTWindow window) const;

    /// Whether the recent output is kept for ReadLast, GetOutputData and GetSpectrumData (the
    /// default). A mixer that keeps none and that nothing taps only advances its voices, the same
    /// way to the sample, without summing a sample: a headless app that reads no output does not
    /// mix it.
    void SetKeepsHistory(bool keeps) noexcept { _keepsHistory = keeps; }
    /// Whether the last Mix summed samples (something listened).
    [[nodiscard]] bool Rendered() const noexcept { return _rendered; }

    /// Sample frames mixed since the mixer was made.
    [[nodiscard]] int64_t MixedFrames() const noexcept { return _mixedFrames; }
    /// Mixes `frames` frames at once (the frame loop calls this through OnRenderPhase).
    void Mix(int64_t frames);

    void OnRenderPhase() override;

private:
    void MixSource(AudioSource& source, int64_t frames, bool render);
    void PushHistory(std::span<const float> block) noexcept;

    Runtime* _runtime;
    std::string _name;
    int _sampleRate;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    Event<std::span<const float>> _taps;
    std::vector<float> _block;    // this frame's mix
    std::vector<Ref<AudioSource>> _sources;  // the sources being mixed
    std::vector<float> _history;  // ring of the last kHistoryFrames frames
    size_t _historyWrite = 0;     // next frame slot to write
    int64_t _mixedFrames = 0;
    int64_t _clockOrigin = 0;  // frames of unscaled time already covered when the mixer was made
    bool _keepsHistory = true;
    bool _rendered = false;

    inline static AudioMixer* s_current = nullptr;
    AudioMixer* _previous = nullptr;
};

}  // namespace Rv
