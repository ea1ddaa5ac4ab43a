/*
 * Mixes the voices of the enabled sources into a stereo block covering the unscaled time since the
 * last mix. OnRenderPhase derives the frame count from the clock, Mix bounds it and walks the
 * sources, MixSource works out gain and speed, and RenderVoice adds samples and moves the voice
 * on. Playback positions live in AudioSource but are advanced here, even when nothing is
 * listening. The finished block goes into the history ring, which the read-out methods copy from,
 * and then to the taps.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rv {
namespace {

constexpr int64_t kMaxBlockFrames = AudioSettings::kOutputSampleRate;  // one second: a stalled frame
                                                                       // does not allocate minutes

float SpatialGain(const AudioSource& s) {
    // Non-finite settings are replaced before clamping, because std::clamp would pass a NaN
    // straight through.
    const float blend = std::clamp(std::isfinite(s.spatialBlend) ? s.spatialBlend : 0.0f, 0.0f, 1.0f);
    if (blend <= 0.0f) return 1.0f;
    const AudioListener* listener = AudioListener::Active();
    const glm::vec3 ears = listener ? listener->GetTransform().Position() : glm::vec3(0.0f);
    const float d = glm::length(s.GetTransform().Position() - ears);
    const float minD = std::max(std::isfinite(s.minDistance) ? s.minDistance : 0.0f, 0.0f);
    // Never below minD, so the linear range cannot turn negative; when both are equal the linear
    // mode becomes a step from 1 to 0.
    const float maxD = std::max(std::isfinite(s.maxDistance) ? s.maxDistance : minD, minD);
    float g = 1.0f;
    if (s.rolloffMode == AudioRolloffMode::Linear) {
        g = maxD > minD ? 1.0f - std::clamp((d - minD) / (maxD - minD), 0.0f, 1.0f)
                        : (d <= minD ? 1.0f : 0.0f);
    } else {
        // Inverse distance from the minimum distance on, held beyond the maximum; a minimum of 0
        // would divide by zero, so it counts as 1 cm.
        const float ref = std::max(minD, 0.01f);
        // With minimum 1 and maximum 500, a distance of 4 gives 0.25, anything nearer than 1 gives
        // 1, and anything past 500 stays at 0.002.
        g = ref / std::clamp(d, ref, std::max(maxD, ref));
    }
    // Half blend with g at 0.25 gives 0.5 + 0.125 = 0.625, so a partly positional source never
    // fades below its flat share.
    return (1.0f - blend) + blend * g;
}

// Advances one voice by `count` frames, adding it into the stereo block when audible (the block
// may be empty otherwise); returns false once a non-looping voice has ended.
bool RenderVoice(const AudioClip& clip, double& position, double step, bool loop, float gain, bool audible,
                 std::span<float> block, size_t count) {
    const int64_t frames = clip.Samples();
    // Ends even a looping voice, since wrapping by a length of 0 would turn the position into NaN.
    if (frames <= 0) return false;
    const auto length = static_cast<double>(frames);
    const bool stereo = clip.Channels() >= 2;
    for (size_t f = 0; f < count; ++f) {
        if (position >= length) {
            if (!loop) return false;
            // Keeps the overshoot instead of restarting at 0, so loops do not drift: with 100
            // frames, position 100.5 becomes 0.5.
            position = std::fmod(position, length);
        }
        if (audible) {
            const auto i0 = static_cast<int64_t>(position);
            // Blends neighbouring frames linearly: position 10.25 takes three quarters of frame 10
            // and one quarter of frame 11.
            const auto frac = static_cast<float>(position - static_cast<double>(i0));
            const int64_t i1 = i0 + 1 < frames ? i0 + 1 : (loop ? 0 : frames);  // past the end reads 0
            const float l = clip.Sample(i0, 0) + (clip.Sample(i1, 0) - clip.Sample(i0, 0)) * frac;
            const float r =
                stereo ? clip.Sample(i0, 1) + (clip.Sample(i1, 1) - clip.Sample(i0, 1)) * frac : l;
            block[2 * f] += l * gain;
            block[2 * f + 1] += r * gain;
        }
        position += step;
    }
    // The last step may have crossed the end, so a one-shot is reported as ended now and not a
    // block later.
    return loop || position < length;
}

size_t FftSize(size_t bands) noexcept {
    // The spectrum of real samples is mirrored in its upper half, so n bands need 2n samples. The
    // largest request, 8192 bands, uses exactly the 16384 frames of the ring.
    return bands * 2;
}

// In-place radix-2 transform; the size must be a power of two. The first loop sorts the input into
// bit-reversed order, with j counting in reversed bits: for size 8, index 1 swaps with 4 and 3
// with 6. The passes after it join pairs of finished half-length spectra until one of length n
// remains.
void Fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Swapping only when i < j handles each pair once; a second swap would undo the first.
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2.0f * std::numbers::pi_v<float> / static_cast<float>(len);
        const std::complex<float> wl(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> w(1.0f);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<float> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

}  // namespace

std::string_view EnumName(FFTWindow w) noexcept {
    switch (w) {
        case FFTWindow::Rectangular:
            return "Rectangular";
        case FFTWindow::Hanning:
            return "Hanning";
        case FFTWindow::Blackman:
            return "Blackman";
    }
    return {};
}

std::string_view EnumName(AudioSpeakerMode m) noexcept {
    switch (m) {
        case AudioSpeakerMode::Mono:
            return "Mono";
        case AudioSpeakerMode::Stereo:
            return "Stereo";
    }
    return {};
}

// The clock origin starts at the present time, so a mixer made at 10 s (frame 480000) does not try
// to mix those ten seconds. Its initialiser reads _sampleRate, which must therefore stay declared
// before it in the class.
AudioMixer::AudioMixer(Runtime& runtime, std::string name)
    : _runtime(&runtime),
      _name(std::move(name)),
      _sampleRate(AudioSettings::OutputSampleRate()),
      _history(static_cast<size_t>(kHistoryFrames) * kChannels, 0.0f),
      _clockOrigin(std::llround(Time::UnscaledTime() * _sampleRate)),
      _previous(s_current) {
    _runtime->AddSystem(*this);
    s_current = this;
}

AudioMixer::~AudioMixer() {
    if (Runtime::Current() == _runtime) _runtime->RemoveSystem(*this);
    if (s_current == this) s_current = _previous;
}

// Sources reach the group through their own pointer, and the list here serves only lookup by name.
// The volume is read at each mix, so changes take effect from the next block.
std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, float volumeDb) {
    auto group = std::make_shared<AudioMixerGroup>(AudioMixerGroup{std::move(name), volumeDb});
    _groups.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view name) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : _groups)
        if (g->name == name) out.push_back(g);
    return out;
}

Connection AudioMixer::Tap(std::function<void(std::span<const float>)> tap) {
    return _taps.Subscribe(std::move(tap));
}

void AudioMixer::OnRenderPhase() {
    // Works from total time and not from frame deltas, so rounding never accumulates: at 144
    // frames a second the blocks are 333 or 334 long and still add up to 48000.
    const int64_t target = std::llround(Time::UnscaledTime() * _sampleRate) - _clockOrigin;
    if (target <= _mixedFrames) {
        // Moves the origin back so that the target equals _mixedFrames again. Without this, a
        // clock that restarted at 0 would leave the mixer silent until it caught up.
        if (target < _mixedFrames) _clockOrigin -= _mixedFrames - target;  // the clock was reset
        return;
    }
    Mix(target - _mixedFrames);
}

void AudioMixer::Mix(int64_t frames) {
    if (frames <= 0) return;
    // A three-second stall asks for 144000 frames: the origin moves on by 96000, 48000 are mixed,
    // and the next target again lines up with _mixedFrames.
    if (frames > kMaxBlockFrames) {
        // Time that cannot be mixed in one go is skipped; voices still start where they were.
        _clockOrigin += frames - kMaxBlockFrames;
        frames = kMaxBlockFrames;
    }
    // Unheard, the voices still advance sample by sample, so they stop and loop on the same frames.
    _rendered = _keepsHistory || _taps.HasSubscribers();
    // Must start at zero because voices are added into it; assign reuses the storage of earlier
    // blocks.
    _block.assign(_rendered ? static_cast<size_t>(frames) * kChannels : 0, 0.0f);
    // Over a copy (kept between frames): a source destroyed or disabled meanwhile simply drops out.
    _sources.assign(AudioSource::s_enabled.begin(), AudioSource::s_enabled.end());
    for (const auto& ref : _sources)
        if (AudioSource* s = ref.Get()) MixSource(*s, frames, _rendered);
    // Counted even when nothing was summed, otherwise the same stretch of time would be advanced
    // again next frame.
    _mixedFrames += frames;
    if (!_rendered) return;
    // Done before the taps are raised, so a tap that calls a read-out method finds this block
    // included.
    if (_keepsHistory) PushHistory(_block);
    if (_taps.HasSubscribers()) _taps.Raise(std::span<const float>(_block));
}

void AudioMixer::MixSource(AudioSource& s, int64_t frames, bool render) {
    // Returns before the one-shots too, so a pause freezes every voice of the source.
    if (s._paused) return;
    if (AudioListener::Pause() && !s.ignoreListenerPause) return;  // held where it is, not advanced
    const float volume = std::clamp(std::isfinite(s.volume) ? s.volume : 0.0f, 0.0f, 1.0f);
    const float group = s.outputAudioMixerGroup ? s.outputAudioMixerGroup->Gain() : 1.0f;
    const float gain = render ? volume * group * SpatialGain(s) : 0.0f;
    // Muted or zero-gain voices skip the summing but still advance in RenderVoice.
    const bool audible = render && !s.mute && gain > 0.0f;
    // A pitch of 0 gives a step of 0: the voice holds its position and keeps counting as playing.
    const float pitch = std::clamp(std::isfinite(s.pitch) ? s.pitch : 1.0f, 0.0f, 3.0f);
    const std::span<float> block(_block);
    const auto count = static_cast<size_t>(frames);

    if (s._playing && s.clip) {
        // Clip frames per output frame, which also converts the rate: a 24000 Hz clip at pitch 1
        // moves 0.5 per frame.
        const double step = pitch * s.clip->Frequency() / static_cast<double>(_sampleRate);
        if (!RenderVoice(*s.clip, s._position, step, s.loop, gain, audible, block, count)) {
            s._playing = false;
            s._position = 0.0;
        }
    } else {
        // A source whose clip was taken away stops here, so assigning a new clip later does not
        // start it without Play.
        s._playing = false;
    }
    // One-shots follow the source's present volume and pitch, even those already sounding, but
    // never its loop flag.
    for (auto& shot : s._oneShots) {
        const double step = pitch * shot.clip->Frequency() / static_cast<double>(_sampleRate);
        if (!RenderVoice(*shot.clip, shot.position, step, false, gain * shot.volumeScale, audible, block, count))
            shot.clip.reset();  // ended: its voice is freed below
    }
    std::erase_if(s._oneShots, [](const AudioSource::OneShot& o) { return !o.clip; });
}

void AudioMixer::PushHistory(std::span<const float> block) noexcept {
    constexpr auto kRing = static_cast<size_t>(kHistoryFrames);
    size_t frames = block.size() / kChannels;
    const float* from = block.data();
    if (frames > kRing) {  // only the newest fit
        from += (frames - kRing) * kChannels;
        frames = kRing;
    }
    while (frames > 0) {  // at most two runs: up to the ring's end, then from its start
        // Writing 800 frames at slot 16000 takes a run of 384 to the end of the ring, then 416
        // from slot 0.
        const size_t run = std::min(frames, kRing - _historyWrite);
        std::copy_n(from, run * kChannels, _history.begin() + static_cast<std::ptrdiff_t>(_historyWrite * kChannels));
        from += run * kChannels;
        frames -= run;
        _historyWrite = (_historyWrite + run) % kRing;
    }
}

void AudioMixer::ReadLast(std::span<float> out) const noexcept {
    const size_t frames = std::min(out.size() / kChannels, static_cast<size_t>(kHistoryFrames));
    // The ring size is added first because the subtraction is unsigned: with the write slot at
    // 100, reading 800 frames starts at 15684.
    size_t from = (_historyWrite + kHistoryFrames - frames) % kHistoryFrames;
    for (size_t f = 0; f < frames; ++f) {
        out[f * kChannels] = _history[from * kChannels];
        out[f * kChannels + 1] = _history[from * kChannels + 1];
        from = (from + 1) % kHistoryFrames;
    }
    // A request larger than the ring gets its silence at the end, whereas GetOutputData puts it at
    // the front.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(frames * kChannels), out.end(), 0.0f);
}

void AudioMixer::GetOutputData(std::span<float> out, int channel) const noexcept {
    if (channel < 0 || channel >= kChannels) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    const size_t frames = std::min(out.size(), static_cast<size_t>(kHistoryFrames));
    size_t from = (_historyWrite + kHistoryFrames - frames) % kHistoryFrames;
    const size_t lead = out.size() - frames;  // more asked than kept: the oldest part is silence
    std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(lead), 0.0f);
    for (size_t i = 0; i < frames; ++i) {
        out[lead + i] = _history[from * kChannels + static_cast<size_t>(channel)];
        from = (from + 1) % kHistoryFrames;
    }
}

void AudioMixer::GetSpectrumData(std::span<float> out, int channel, FFTWindow window) const {
    const size_t bands = out.size();
    const bool powerOfTwo = bands != 0 && (bands & (bands - 1)) == 0;
    if (!powerOfTwo || bands < 64 || bands > 8192 || channel < 0 || channel >= kChannels) {
        Debug::LogError(Str("[Audio] GetSpectrumData: ", bands, " bands on channel ", channel,
                            " (bands must be a power of two from 64 to 8192)"));
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    const size_t n = FftSize(bands);
    std::vector<float> samples(n);
    GetOutputData(samples, channel);
    std::vector<std::complex<float>> a(n);
    float windowSum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        // Dividing by n - 1 makes x run from 0 to 1 inclusive, so the window is symmetric over the
        // samples.
        const float x = static_cast<float>(i) / static_cast<float>(n - 1);
        const float twoPiX = 2.0f * std::numbers::pi_v<float> * x;
        float w = 1.0f;
        if (window == FFTWindow::Hanning) w = 0.5f - 0.5f * std::cos(twoPiX);
        if (window == FFTWindow::Blackman)
            w = 0.42f - 0.5f * std::cos(twoPiX) + 0.08f * std::cos(2.0f * twoPiX);
        windowSum += w;
        a[i] = {samples[i] * w, 0.0f};
    }
    Fft(a);
    // Scaled so that a sine of amplitude A reads about A in its band.
    const float scale = windowSum > 0.0f ? 2.0f / windowSum : 0.0f;
    // A sine splits evenly between its band and the mirrored one, hence the factor 2. Unwindowed
    // with n = 2048, an amplitude of 0.5 gives a magnitude of 512, and 512 * 2 / 2048 is 0.5
    // again.
    for (size_t k = 0; k < bands; ++k) out[k] = std::abs(a[k]) * scale;
}

}  // namespace Rv
