/*
 * Plays constant and sine clips through an AudioMixer and checks the mixed samples, the playback
 * positions and the playing flags by plain arithmetic. With a constant clip, a mixed sample is the
 * clip's value times its gains, summed over the sources, so the last sample is enough to read a
 * gain. Each frame advances the mix by 800 sample pairs, and the expected positions follow from
 * that. Samples leave as interleaved left and right values, through ReadLast or through a tap.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

constexpr int kRate = 48000;
constexpr size_t kFrameSamples = 800;  // 1/60 s at 48 kHz

// A mono clip that repeats one value, so a mixed sample shows the gain alone, whatever the
// position or pitch.
std::shared_ptr<const AudioClip> Constant(float value, int frames, int rate = kRate) {
    return std::make_shared<const AudioClip>("dc", rate, 1,
                                             std::vector<float>(static_cast<size_t>(frames), value));
}

class AudioMixerTest : public Testing::EngineFixture {
protected:
    // Nothing sounds until the test calls Play, as playOnAwake is off. A null clip is allowed, for
    // sources that play one-shots.
    AudioSource& Source(std::shared_ptr<const AudioClip> clip, bool loop = false) {
        return *Make("source").AddComponent<AudioSource>([&](AudioSource& s) {
            s.clip = std::move(clip);
            s.loop = loop;
            s.playOnAwake = false;
        });
    }
    /// The left and right samples of the last mixed frame.
    std::pair<float, float> Last() const {
        // Room for two values asks for one pair, the newest.
        float lr[2];
        mixer.ReadLast(lr);
        return {lr[0], lr[1]};
    }

    // Built on the base fixture's runtime, so it is made after the base and destroyed before it.
    AudioMixer mixer{runtime};
};

TEST_F(AudioMixerTest, MixesTheFrameTimeAtTheOutputRate) {
    EXPECT_EQ(AudioSettings::OutputSampleRate(), kRate);
    EXPECT_EQ(AudioSettings::SpeakerModeChannels(), 2);
    std::vector<size_t> blocks;
    ScopedConnection tap = mixer.Tap([&](std::span<const float> s) { blocks.push_back(s.size()); });
    Frames(3);
    // MixedFrames counts sample pairs, 3 x 800, while the tap's blocks count single floats, twice
    // as many.
    EXPECT_EQ(mixer.MixedFrames(), 2400);
    EXPECT_EQ(blocks, (std::vector<size_t>{2 * kFrameSamples, 2 * kFrameSamples, 2 * kFrameSamples}));
}

TEST_F(AudioMixerTest, SourcesSumAndVolumeAndGroupDecibelsScale) {
    Source(Constant(0.25f, 10000)).Play();
    AudioSource& b = Source(Constant(0.5f, 10000));
    b.Play();
    Frame();
    EXPECT_FLOAT_EQ(Last().first, 0.75f);
    EXPECT_FLOAT_EQ(Last().second, 0.75f);

    b.volume = 0.5f;
    // -6.0206 dB is a factor of 0.5. With the volume of 0.5, this source adds 0.5 x 0.5 x 0.5 =
    // 0.125, for a total of 0.375.
    b.outputAudioMixerGroup = mixer.AddGroup("UI", -6.0206f);  // half again
    Frame();
    EXPECT_NEAR(Last().first, 0.25f + 0.5f * 0.5f * 0.5f, 1e-4);
    b.mute = true;
    Frame();
    EXPECT_FLOAT_EQ(Last().first, 0.25f);
    EXPECT_EQ(b.TimeSamples(), 3 * 800);  // muted time goes on
}

TEST_F(AudioMixerTest, GlobalPauseHoldsAllButSourcesThatIgnoreIt) {
    AudioSource& obeys = Source(Constant(0.25f, 10000));
    AudioSource& ignores = Source(Constant(0.5f, 10000));
    ignores.ignoreListenerPause = true;
    obeys.Play();
    ignores.Play();
    Frame();
    AudioListener::SetPause(true);
    Frames(2);
    EXPECT_FLOAT_EQ(Last().first, 0.5f);
    EXPECT_EQ(obeys.TimeSamples(), 800);  // held where it was
    // A pause holds the source without stopping it: it still counts as playing, and the next frame
    // takes it from 800 to 1600.
    EXPECT_TRUE(obeys.IsPlaying());
    EXPECT_EQ(ignores.TimeSamples(), 2400);
    AudioListener::SetPause(false);
    Frame();
    EXPECT_FLOAT_EQ(Last().first, 0.75f);
    EXPECT_EQ(obeys.TimeSamples(), 1600);
}

TEST_F(AudioMixerTest, LoopsWrapAndOnceEnds) {
    AudioSource& looping = Source(Constant(0.5f, 1000), true);
    AudioSource& once = Source(Constant(0.5f, 1000), false);
    looping.Play();
    once.Play();
    Frames(2);
    EXPECT_TRUE(looping.IsPlaying());
    // Two frames read 1600 samples, and 1600 - 1000 leaves 600 in the second turn.
    EXPECT_EQ(looping.TimeSamples(), 600);
    EXPECT_FALSE(once.IsPlaying());
    // A clip that has ended is back at its start, not held at its length.
    EXPECT_EQ(once.Time(), 0.0f);
    EXPECT_FLOAT_EQ(Last().first, 0.5f);  // only the loop sounds at the end of the second frame
}

TEST_F(AudioMixerTest, AMixerNobodyHearsAdvancesItsVoicesAlikeUntilSomethingTaps) {
    // Per frame: the loop's position, whether the clip played once and the one-shot still sound.
    using Seen = std::vector<std::tuple<int64_t, bool, bool>>;
    // Runs one scene with or without kept history and returns what could be observed after each
    // frame. Without history and without a tap the mixer does not render, yet positions and
    // endings must match exactly.
    const auto play = [&](bool keepsHistory) {
        mixer.SetKeepsHistory(keepsHistory);
        AudioSource& looping = Source(Constant(0.5f, 1000), true);
        AudioSource& once = Source(Constant(0.5f, 2000));
        AudioSource& shots = Source(nullptr);
        looping.pitch = 1.37f;  // fractional steps: the position's rounding must be the same
        once.pitch = 0.93f;
        looping.Play();
        once.Play();
        shots.PlayOneShot(Constant(1.0f, 1500), 0.5f);
        Seen seen;
        for (int i = 0; i < 4; ++i) {
            Frame();
            EXPECT_EQ(mixer.Rendered(), keepsHistory);
            seen.emplace_back(looping.TimeSamples(), once.IsPlaying(), shots.IsPlaying());
        }
        // Destroyed at once, so that the second run and the tap check below start without voices
        // left from before.
        for (AudioSource* s : {&looping, &once, &shots}) DestroyImmediate(s->GetGameObject());
        return seen;
    };
    const Seen heard = play(true);
    EXPECT_EQ(play(false), heard);
    // At pitch 0.93 the 2000 samples last about 2151 output samples, so the clip ends in the third
    // of the four frames.
    EXPECT_EQ(std::get<1>(heard.back()), false);  // the once clip ended within the frames compared

    // A tap (the recorder, a device) is an audience: its blocks are mixed for real.
    Source(Constant(0.25f, 100000)).Play();
    std::vector<float> block;
    {
        // History is still off from the second run, so the tap alone makes the mixer render. It
        // disconnects at the end of this block, and the next frame is not rendered.
        ScopedConnection tap = mixer.Tap([&](std::span<const float> b) { block.assign(b.begin(), b.end()); });
        Frame();
        EXPECT_TRUE(mixer.Rendered());
        ASSERT_EQ(block.size(), 2 * kFrameSamples);
        EXPECT_FLOAT_EQ(block.front(), 0.25f);
    }
    Frame();
    EXPECT_FALSE(mixer.Rendered());
}

TEST_F(AudioMixerTest, OneShotPlaysOverTheClipAndFreesItsVoice) {
    AudioSource& s = Source(nullptr);
    s.PlayOneShot(Constant(1.0f, 500), 0.5f);
    EXPECT_TRUE(s.IsPlaying());
    std::vector<float> out;
    ScopedConnection tap = mixer.Tap([&](std::span<const float> b) { out.assign(b.begin(), b.end()); });
    Frame();
    EXPECT_FALSE(s.IsPlaying());
    ASSERT_EQ(out.size(), 2 * kFrameSamples);
    // The factor 2 steps over pairs: pair 499 is the last of the 500 samples, and pair 500 must
    // already be silent.
    EXPECT_FLOAT_EQ(out[2 * 499], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 500], 0.0f);
    // A one-shot does not move the position of the source's own clip.
    EXPECT_EQ(s.Time(), 0.0f);
}

TEST_F(AudioMixerTest, PitchAndClipRateSetThePace) {
    AudioSource& fast = Source(Constant(0.1f, 100000));
    fast.pitch = 2.0f;
    AudioSource& lowRate = Source(Constant(0.1f, 100000, 24000));
    fast.Play();
    lowRate.Play();
    Frame();
    // Positions count the clip's own samples: 800 x 2 at double pitch, and 800 x 24000 / 48000 =
    // 400 for the low-rate clip, which is still 1/60 s.
    EXPECT_EQ(fast.TimeSamples(), 1600);
    EXPECT_EQ(lowRate.TimeSamples(), 400);
    EXPECT_NEAR(lowRate.Time(), 1.0f / 60.0f, 1e-6);
}

TEST_F(AudioMixerTest, PositionalSoundsFadeWithDistanceFromTheListener) {
    Make("ears").AddComponent<AudioListener>();
    AudioSource& s = Source(Constant(1.0f, 100000));
    s.spatialBlend = 1.0f;
    s.rolloffMode = AudioRolloffMode::Linear;
    s.minDistance = 0.0f;
    s.maxDistance = 10.0f;
    s.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    s.Play();
    Frame();
    // Five units away on a linear fade from 0 to 10 leaves half the volume.
    EXPECT_NEAR(Last().first, 0.5f, 1e-5);
    // Half the sound now ignores distance: 0.5 x 1 + 0.5 x 0.5 = 0.75.
    s.spatialBlend = 0.5f;
    Frame();
    EXPECT_NEAR(Last().first, 0.75f, 1e-5);
}

TEST_F(AudioMixerTest, SpectrumPeaksAtTheTonesBand) {
    std::vector<float> tone(20000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 3000.0f * static_cast<float>(i) / kRate);
    Source(std::make_shared<const AudioClip>("tone", kRate, 1, tone)).Play();
    // Gives 3200 samples, enough to fill the 2048 that 1024 bands call for.
    Frames(4);
    std::vector<float> bands(1024);
    mixer.GetSpectrumData(bands, 0, FFTWindow::Hanning);
    const auto peak = std::max_element(bands.begin(), bands.end()) - bands.begin();
    EXPECT_EQ(peak, 128);  // 3000 Hz / (48000 / 2048) Hz per band
    // The tone falls exactly on a band, so that band shows close to its full amplitude of 0.5.
    EXPECT_NEAR(bands[128], 0.5f, 0.05f);

    // Filled with ones, so the zero checked below proves that a refused call clears the buffer.
    std::vector<float> bad(100, 1.0f);
    mixer.GetSpectrumData(bad, 0, FFTWindow::Hanning);
    EXPECT_TRUE(log.Contains(
        "[Audio] GetSpectrumData: 100 bands on channel 0 (bands must be a power of two from 64 to 8192)"));
    EXPECT_EQ(bad[0], 0.0f);
}

TEST_F(AudioMixerTest, StaleHandleCannotStopTheNextHolder) {
    AudioSource& s = Source(Constant(0.5f, 100000));
    const AudioSourceHandle first = AudioSourceHandle::Claim(s);
    EXPECT_TRUE(first);
    // Claiming the source again makes the first handle stale.
    const AudioSourceHandle second = AudioSourceHandle::Claim(s);
    s.Play();
    EXPECT_FALSE(first);
    // A stale handle's Stop must do nothing, or it would cut off the sound of the newer holder.
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
    second.Stop();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioMixerTest, DisabledSourcesStopAndRefuseToPlay) {
    AudioSource& s = Source(Constant(0.5f, 100000));
    s.Play();
    // Switching the object off stops the sound, and a Play while it is off is refused with a log
    // line.
    s.GetGameObject().SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source (source)"));
}

}  // namespace
}  // namespace Rv
