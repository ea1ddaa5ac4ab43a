/*
 * Drives the components that tie sound to motion and checks when they start and stop it. The
 * scroll tests build a hub with one configured clip, feed ScrollRectSound a velocity and a
 * position, and watch the handle it holds. The rotation tests turn an object a little before each
 * frame and watch a looping source that TransformRotationAudio controls. Timing is counted in
 * frames of 1/60 s, so how many frames run before a turn decides what a test proves.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/audio/RedvaleAudioManager.h"
#include "services/audio/ScrollRectSound.h"
#include "services/audio/SnapAudioListener.h"
#include "services/audio/TransformRotationAudio.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

// 480000 mono samples at 48000 Hz last 10 s, longer than the tests here run. When a source falls
// silent, it was stopped and did not just reach the end of its clip.
std::shared_ptr<const Rv::AudioClip> LongClip() {
    return std::make_shared<const Rv::AudioClip>("Scroll", 48000, 1, std::vector<float>(480000, 0.1f));
}

class AudioComponentsTest : public Rv::Testing::EngineFixture {
protected:
    Rv::AudioMixer mixer{runtime};
};

TEST_F(AudioComponentsTest, ScrollSoundPlaysWhileFastAndStopsWhenSlow) {
    Rv::GameObject& hub = Make("Hub");
    auto config = std::make_shared<AudioSystemConfig>();
    config->clips = {{"ViewScroll", LongClip(), AudioSourceType::s2d, true}};
    hub.AddComponent<RedvaleAudioManager>([&](RedvaleAudioManager& m) { m._config = config; });
    hub.AddComponent<Engine::AppManager>(
        [](Engine::AppManager& a) { a._appConfig = std::make_shared<Engine::AppConfig>(); });

    ScrollReading scroll;
    auto* sound = Make("Scroll").AddComponent<ScrollRectSound>([&](ScrollRectSound& s) {
        s._clipName = "ViewScroll";
        s._velocityTreshold = 100.0f;
        // The reader captures the local by reference, so changes the test makes to scroll are seen
        // on the next frame. The local must outlive the frames that run.
        s._scrollRect = [&scroll] { return scroll; };
    });
    Frame();
    scroll.velocity = {0.0f, 500.0f};  // fast, but the view has not moved
    Frame();
    EXPECT_FALSE(sound->_audioSource);
    // Speed alone did not start the sound; it takes speed above the threshold together with a
    // changed position.
    scroll.normalizedPosition = {0.0f, 0.4f};
    Frame();
    ASSERT_TRUE(sound->_audioSource.IsPlaying());
    const Rv::AudioSourceHandle held = sound->_audioSource;
    scroll.normalizedPosition = {0.0f, 0.3f};
    Frame();
    EXPECT_TRUE(sound->_audioSource == held);  // one sound while one is held
    // 50 is below the threshold of 100, so the sound is stopped and the component lets go of its
    // handle. The copy in held shows that the source itself went quiet too.
    scroll.velocity = {0.0f, 50.0f};
    Frame();
    EXPECT_FALSE(sound->_audioSource);
    EXPECT_FALSE(held.IsPlaying());
}

// Bound to a real scroll view on its object: a fling sounds until its inertia has slowed it down.
TEST_F(AudioComponentsTest, ScrollSoundFindsItsScrollViewAndFollowsAFling) {
    Rv::GameObject& hub = Make("Hub");
    auto config = std::make_shared<AudioSystemConfig>();
    config->clips = {{"ViewScroll", LongClip(), AudioSourceType::s2d, true}};
    hub.AddComponent<RedvaleAudioManager>([&](RedvaleAudioManager& m) { m._config = config; });
    hub.AddComponent<Engine::AppManager>(
        [](Engine::AppManager& a) { a._appConfig = std::make_shared<Engine::AppConfig>(); });

    Rv::GameObject& view = Make("List");
    Rv::RectTransform::Of(view).SetSizeDelta({100.0f, 100.0f});
    Rv::RectTransform& content = Rv::RectTransform::Of(Make("Content", &view.GetTransform()));
    // The content is 4900 units taller than the view, which leaves the fling plenty of room: even
    // without slowing, 500 units per second would cover 1000 in the two seconds below.
    content.SetSizeDelta({100.0f, 5000.0f});
    auto* scroll = view.AddComponent<Rv::ScrollRect>([&](Rv::ScrollRect& s) {
        s.content = Rv::Ref<Rv::RectTransform>(&content);
        s.horizontal = false;
    });
    // _scrollRect is left unset here, so the component has to find the ScrollRect on its own
    // object, which is why the view is added first.
    auto* sound = view.AddComponent<ScrollRectSound>([](ScrollRectSound& s) {
        s._clipName = "ViewScroll";
        s._velocityTreshold = 100.0f;
    });
    Frame();
    scroll->SetVelocity({0.0f, 500.0f});
    Frames(3);
    ASSERT_TRUE(sound->_audioSource.IsPlaying());
    const Rv::AudioSourceHandle held = sound->_audioSource;
    Seconds(2.0);
    // Confirms that inertia really brought the speed under the threshold, so the silence checked
    // next has the intended cause.
    EXPECT_LT(glm::length(scroll->Velocity()), 100.0f);
    EXPECT_FALSE(sound->_audioSource);
    EXPECT_FALSE(held.IsPlaying());

    // The scroll view goes first: the sound reads it as resting and stays silent.
    scroll->SetVelocity({0.0f, 500.0f});
    Rv::DestroyImmediate(*scroll);
    Frames(3);
    EXPECT_FALSE(sound->_audioSource);
    EXPECT_FALSE(BindScrollRect(*sound)) << "no scroll view left to bind";
}

// Speed and position both change enough to suggest a scroll, but no clip is named. This test makes
// no hub either, so the frames must also pass without an audio manager to ask.
TEST_F(AudioComponentsTest, ScrollSoundWithoutAClipNameStaysSilent) {
    ScrollReading scroll{{0.0f, 0.0f}, {0.0f, 999.0f}};
    auto* sound = Make("Scroll").AddComponent<ScrollRectSound>(
        [&](ScrollRectSound& s) { s._scrollRect = [&scroll] { return scroll; }; });
    Frame();
    scroll.normalizedPosition.y = 1.0f;
    Frame();
    EXPECT_FALSE(sound->_audioSource);
}

TEST_F(AudioComponentsTest, SnapMovesTheListenerToItsObject) {
    Rv::GameObject& ears = Make("CommonUI");
    ears.AddComponent<Rv::AudioListener>();
    Rv::GameObject& camera = Make("ARCamera");
    camera.AddComponent<SnapAudioListener>();
    // The pose is set after the component was added, so a copy taken just once at that moment
    // would miss it. The listener has to pick it up when the frame runs.
    camera.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    camera.GetTransform().SetRotation(Rv::Euler(0.0f, 90.0f, 0.0f));
    Frame();
    EXPECT_EQ(ears.GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(Rv::EulerAngles(ears.GetTransform().Rotation()).y, 90.0f, 1e-3);
}

// Sets up a turning object, a looping source that does not start by itself, and a watcher joining
// the two. The threshold of 1 is measured in degrees per frame: a step of 5 starts the sound and a
// step of 0.5 does not, though 0.5 per frame is already 30 degrees per second.
class RotationAudioTest : public AudioComponentsTest {
protected:
    RotationAudioTest() {
        target = &Make("Mast");
        source = Make("Sound").AddComponent<Rv::AudioSource>([](Rv::AudioSource& s) {
            s.clip = LongClip();
            s.loop = true;
            s.playOnAwake = false;
        });
        audio = Make("Watcher").AddComponent<TransformRotationAudio>([&](TransformRotationAudio& a) {
            a._audioSource = source;
            a._targetTransform = target;
            a._velocityTreshold = 1.0f;
        });
    }
    // Call once before each Frame, so that the argument equals the turn seen in that frame. yaw
    // adds up without wrapping; the rotation built from it does the wrapping.
    void TurnBy(float degreesPerFrame) {
        yaw += degreesPerFrame;
        target->GetTransform().SetLocalRotation(Rv::Euler(0.0f, yaw, 0.0f));
    }

    Rv::GameObject* target = nullptr;
    Rv::AudioSource* source = nullptr;
    TransformRotationAudio* audio = nullptr;
    float yaw = 10.0f;
};

TEST_F(RotationAudioTest, WaitsHalfASecondAfterEnablingHoweverFastTheTurn) {
    for (int i = 0; i < 29; ++i) {  // up to 29/60 s
        TurnBy(20.0f);
        Frame();
        EXPECT_FALSE(source->IsPlaying()) << "at " << Rv::Time::time();
    }
    // 29 frames are 0.483 s and these two bring it to 0.517 s, just past the half second. The fast
    // turning during the wait must not be remembered as a reason to start now.
    Frames(2);  // not turning: no start even after the delay
    EXPECT_FALSE(source->IsPlaying());
    TurnBy(20.0f);
    Frame();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(audio->isPlaying);
}

TEST_F(RotationAudioTest, StopsAtTheStartThresholdButNotBeforeTheMinimumPlay) {
    // 31 frames use up the half-second delay after enabling, so the next turn can start the sound.
    Frames(31);
    TurnBy(5.0f);
    Frame();
    ASSERT_TRUE(source->IsPlaying());
    // The loop gives up after one second, so a source that keeps playing fails the upper bound
    // below and does not hang the test.
    const double started = Rv::Time::time();
    while (source->IsPlaying() && Rv::Time::time() < started + 1.0) Frame();  // no turn: speed 0
    const double played = Rv::Time::time() - started;
    EXPECT_GT(played, 0.2);  // the first frame past the minimum play
    // The bound allows one and a half frames past the minimum: 13 frames, or 0.217 s, pass, while
    // 14 frames, or 0.233 s, do not.
    EXPECT_LT(played, 0.2 + 1.5 / 60.0);
    EXPECT_FALSE(audio->isPlaying);
    TurnBy(0.5f);  // below the threshold: stays quiet
    Frame();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(RotationAudioTest, ASlowTurnThroughZeroDegreesStaysQuiet) {
    yaw = 359.8f;
    // A turn of zero applies the new yaw. The jump from 10 to 359.8 degrees is then taken in
    // during the enable delay, where it cannot start the sound.
    TurnBy(0.0f);
    Frames(31);
    TurnBy(0.4f);  // 359.8 -> 0.2: a 0.4 degree step, not -359.6
    Frame();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(RotationAudioTest, DisablingStopsTheSound) {
    Frames(31);
    TurnBy(5.0f);
    Frame();
    ASSERT_TRUE(source->IsPlaying());
    // No frame has run since the sound started, so disabling cuts it off at once and does not wait
    // for the minimum play time.
    audio->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(audio->isPlaying);
}

}  // namespace
}  // namespace Tenvar
