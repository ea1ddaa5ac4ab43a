/*
 * Tests how the audio manager hands out sources from fixed pools. Hub builds an object with a
 * small clip list and a chosen number of 2D sources, and the AppManager added last sets the
 * manager up. PlaySound2D then returns a handle that is empty when the request could not play.
 * Clip lengths are picked against the frame length, so a single Frame call ends the short sounds
 * and frees their sources.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "services/audio/RedvaleAudioManager.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

// At 48000 Hz, 400 frames last about 8 ms, less than one 1/60 s frame, while 48000 frames last a
// full second.
std::shared_ptr<const Rv::AudioClip> Clip(const char* name, int frames) {
    return std::make_shared<const Rv::AudioClip>(name, 48000, 1,
                                                 std::vector<float>(static_cast<size_t>(frames), 0.25f));
}

class AudioManagerTest : public Rv::Testing::EngineFixture {
protected:
    // The groups have to exist before Hub runs, because the pools look for them by these names
    // when they are built.
    AudioManagerTest() {
        mixer.AddGroup("UI", 0.0f);
        mixer.AddGroup("Enviro", 0.0f);
    }

    // Pass 1 to make sources compete: a second request then succeeds only once the first sound has
    // given its source back. "Silent" is listed on purpose with a null clip, to tell a known name
    // without audio from an unknown name.
    RedvaleAudioManager& Hub(int sources2d = 4) {
        Rv::GameObject& hub = Make("Hub");
        auto config = std::make_shared<AudioSystemConfig>();
        config->clips = {{"Click", Clip("Click", 400), AudioSourceType::s2d, false},
                         {"ViewShow", Clip("ViewShow", 400), AudioSourceType::s2d, false},
                         {"Other", Clip("Other", 400), AudioSourceType::s2d, false},
                         {"Long", Clip("Long", 48000), AudioSourceType::s2d, false},
                         {"Engine", Clip("Engine", 400), AudioSourceType::s2d, true},
                         {"Silent", nullptr, AudioSourceType::s2d, false}};
        auto* audio = hub.AddComponent<RedvaleAudioManager>([&](RedvaleAudioManager& m) {
            m._config = config;
            m._2dSources = sources2d;
        });
        hub.AddComponent<Engine::AppManager>(
            [](Engine::AppManager& a) { a._appConfig = std::make_shared<Engine::AppConfig>(); });
        return *audio;
    }

    Rv::AudioMixer mixer{runtime};
};

TEST_F(AudioManagerTest, HubBuildsBothPoolsRoutedToTheirGroups) {
    RedvaleAudioManager& audio = Hub();
    EXPECT_EQ(Engine::AppManager::Audio(), &audio);
    EXPECT_EQ(RedvaleAudioManager::Instance(), nullptr);  // set up by the hub, not registered
    ASSERT_EQ(audio._2dSourcePool.size(), 4u);
    ASSERT_EQ(audio._3dSourcePool.size(), 8u);
    const Rv::AudioSource& s2 = *audio._2dSourcePool[0];
    const Rv::AudioSource& s3 = *audio._3dSourcePool[0];
    EXPECT_EQ(s2.GetGameObject().Name(), "2dSources");
    EXPECT_EQ(s3.GetGameObject().Name(), "3dSource");
    EXPECT_EQ(s2.spatialBlend, 0.0f);
    EXPECT_EQ(s3.spatialBlend, 1.0f);
    EXPECT_EQ(s3.maxDistance, 20.0f);
    EXPECT_FALSE(s2.playOnAwake);
    EXPECT_EQ(s2.outputAudioMixerGroup->name, "UI");
    EXPECT_EQ(s3.outputAudioMixerGroup->name, "Enviro");
    // A second call must not add another set of sources to the pool.
    audio.Initialize();  // once only
    EXPECT_EQ(audio._2dSourcePool.size(), 4u);
}

TEST_F(AudioManagerTest, RequestsThatCannotPlayComeBackEmpty) {
    RedvaleAudioManager& audio = Hub();
    std::vector<Rv::AudioSourceHandle> clicks;
    // Five requests meet four sources with no frame in between, so nothing has ended when the
    // fifth arrives.
    for (int i = 0; i < 5; ++i) clicks.push_back(audio.PlaySound2D("Click", 0.8f));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(clicks[i].IsPlaying()) << i;
    EXPECT_FALSE(clicks[4]);  // pool full: no queue, no growth
    EXPECT_EQ(clicks[0]->volume, 0.8f);
    // With the pool free again, the refusals below come from the names and not from a lack of
    // sources; the last request proves that one was available.
    Frame();  // the clicks end within the frame
    EXPECT_FALSE(audio.PlaySound2D("Nope"));
    EXPECT_FALSE(audio.PlaySound2D("Silent"));
    EXPECT_FALSE(audio.PlaySound2D("click"));  // exact names only
    EXPECT_TRUE(audio.PlaySound2D("Click"));
}

// The third argument asks to skip the request while the same clip is sounding. The test must look
// at whether the source is playing, since an idle source still has the clip assigned.
TEST_F(AudioManagerTest, SkipWhilePlayingOnlyWhileTheClipSounds) {
    RedvaleAudioManager& audio = Hub();
    EXPECT_TRUE(audio.PlaySound2D("ViewShow", 1.0f, true));
    EXPECT_FALSE(audio.PlaySound2D("ViewShow", 1.0f, true)) << "still sounding";
    Frame();  // played to its end; the source keeps the clip
    EXPECT_TRUE(audio.PlaySound2D("ViewShow", 1.0f, true)) << "an ended clip plays again";
}

TEST_F(AudioManagerTest, PausedLevelPlaysOnlyRequestsThatIgnoreThePause) {
    RedvaleAudioManager& audio = Hub();
    Rv::AudioListener::SetPause(true);
    // Refused although the whole pool is free; the fourth argument is what lets a request through
    // while the listener is paused.
    EXPECT_FALSE(audio.PlaySound2D("ViewShow", 1.0f, true, false));
    const Rv::AudioSourceHandle click = audio.PlaySound2D("Click", 0.8f, false, true);
    ASSERT_TRUE(click);
    EXPECT_TRUE(click->ignoreListenerPause);
    Frame();
    EXPECT_FALSE(click.IsPlaying());  // it sounded and ended while the level was paused
    Rv::AudioListener::SetPause(false);
    // Pooled sources are reused, so a default request has to clear the pause flag that the click
    // may have left on its source.
    const Rv::AudioSourceHandle other = audio.PlaySound2D("Other");
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->ignoreListenerPause);
}

TEST_F(AudioManagerTest, LoopingClipKeepsItsSourceUntilStopped) {
    RedvaleAudioManager& audio = Hub(1);
    const Rv::AudioSourceHandle engine = audio.PlaySound2D("Engine");
    ASSERT_TRUE(engine);
    EXPECT_TRUE(engine->loop);
    // The clip is shorter than one frame, so it would have ended by now if it did not loop.
    Frames(3);
    EXPECT_TRUE(engine.IsPlaying());
    EXPECT_FALSE(audio.PlaySound2D("Click"));
    engine.Stop();
    EXPECT_TRUE(audio.PlaySound2D("Click"));
}

// With one source, both handles point at the same AudioSource. A handle therefore has to stand for
// one playback and not for the source, or first.Stop() would silence the sound that replaced it.
TEST_F(AudioManagerTest, StaleHolderCannotStopTheSourcesNextSound) {
    RedvaleAudioManager& audio = Hub(1);
    const Rv::AudioSourceHandle first = audio.PlaySound2D("Click");
    Frame();  // ended: the source goes back to the pool
    const Rv::AudioSourceHandle second = audio.PlaySound2D("Long");
    ASSERT_TRUE(second);
    EXPECT_FALSE(first);
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
}

}  // namespace
}  // namespace Tenvar
