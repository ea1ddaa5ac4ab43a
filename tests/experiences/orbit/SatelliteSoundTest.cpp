/*
 * Follows the engine sound and the exhaust particles through burns before and after the
 * separation, and through the shutdown of the craft. The hub's audio manager plays the sound from
 * the shipped settings, and the view hands out the handle to it. One looping source serves both
 * engines: a burn sets its volume and pitch, and a release only turns the volume to zero.
 */
#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/ParticleSystem.h"
#include "services/audio/RedvaleAudioClips.h"
#include "services/audio/RedvaleAudioManager.h"
#include "tests/experiences/orbit/OrbitFixture.h"

namespace Tenvar {
namespace {

// The craft with the hub's audio manager playing the shipped clips.
class SatelliteSoundTest : public Testing::OrbitFixture {
protected:
    // The mixer groups are added before the audio manager, so they exist by the time it is set up.
    SatelliteSoundTest() {
        mixer.AddGroup("UI", 0.0f);
        mixer.AddGroup("Enviro", 0.0f);
        Rv::GameObject& hub = Make("Hub");
        hub.AddComponent<RedvaleAudioManager>(
            [](RedvaleAudioManager& m) { m._config = RedvaleAudioClips::MakeShippedConfig(); });
        hub.AddComponent<Engine::AppManager>(
            [](Engine::AppManager& a) { a._appConfig = std::make_shared<Engine::AppConfig>(); });
    }
    // The clip library is shared by the whole process, so its clips would stay for the next test
    // if they were not cleared here.
    ~SatelliteSoundTest() override { Rv::AudioClipLibrary::Clear(); }

    Rv::AudioMixer mixer{runtime};
};

TEST_F(SatelliteSoundTest, TheEngineSoundFollowsTheBurnsAndIsStoppedOnDeinitialise) {
    Launch();
    Frames(2);
    EXPECT_FALSE(view().EngineAudio());
    ASSERT_EQ(view().AccelerateBtnDown(), SatelliteView::BurnStarted);
    // Held by reference, so the checks after the release and the second burn see the view's
    // current handle and not a copy.
    const Rv::AudioSourceHandle& engine = view().EngineAudio();
    ASSERT_TRUE(engine);
    EXPECT_TRUE(engine.IsPlaying());
    EXPECT_TRUE(engine->ignoreListenerPause);
    EXPECT_EQ(engine->volume, view()._forwardEnginVolume);
    EXPECT_EQ(engine->pitch, view()._forwardEnginPitch);
    EXPECT_TRUE(view()._forwardEngine->IsEmitting());
    view().AccelerateBtnUp();
    EXPECT_EQ(engine->volume, 0.0f);
    EXPECT_FALSE(view()._forwardEngine->IsEmitting());

    ASSERT_TRUE(view().StageSeparationBtn());
    ASSERT_EQ(view().AccelerateBtnDown(), SatelliteView::BurnStarted);
    EXPECT_EQ(view().EngineAudio(), engine);  // the same looping sound, made once
    EXPECT_EQ(engine->volume, view()._backwardEnginVolume);
    EXPECT_EQ(engine->pitch, view()._backwardEnginPitch);
    EXPECT_TRUE(view()._backwardEngine->IsEmitting());
    view().AccelerateBtnUp();

    // The plain pointer is taken first, so the source can still be examined if the shutdown
    // empties the view's handle.
    Rv::AudioSource* source = engine.Get();
    view().DeinitialiseSatellite();
    EXPECT_TRUE(log.Contains("DeinitialiseSatellite"));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->ignoreListenerPause);
}

}  // namespace
}  // namespace Tenvar
