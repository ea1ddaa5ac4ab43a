// The science sequences: each one's completion rule and progress curve, a completion reported
// once per start, and what they make the rover's mast, laser, antenna and the helicopter do.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ar/helpers/AR360Image.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "experiences/mars_exploration/sequences/PhotoCaptureAnimationSequence.h"
#include "experiences/mars_exploration/sequences/RoverAnimatorAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SendingDataAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SoundRecordingAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SpawnHelicopterAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SupercamAnimationSequence.h"
#include "experiences/mars_exploration/sequences/WeatherMeasurementAnimationSequence.h"
#include "tests/experiences/mars_exploration/SequenceFixture.h"

namespace Tenvar::Testing {
namespace {

using SequencesTest = SequenceFixture;

/// Completes on demand, so the base's one-shot rule shows on its own.
class ManualSequence final : public AnimationSequence {
public:
    // Passes straight on to the base, so what the test counts is the base's own rule and nothing
    // added here.
    void Finish() { SetAnimationComplete(); }
};

TEST_F(SequencesTest, ACompletionIsReportedOncePerStartAndAgainAfterARestart) {
    BuildScience();
    // Lets the level set the rover up before a sequence can ask it for its parts.
    Frame();
    auto& sequence = AddSequence<ManualSequence>();
    sequence.Finish();
    EXPECT_EQ(completions, 0) << "nothing to report before a start";
    Start(sequence);
    sequence.Finish();
    sequence.Finish();
    EXPECT_EQ(completions, 1);
    // A completion that starts the sequence again gets its own single report.
    int restarted = 0;
    // This callback restarts the sequence while its completion is still being reported. The old
    // callback must be gone before it is called: clearing it afterwards would wipe the new one and
    // leave restarted at 0. Of the three finishes below, the first reaches the outer callback, the
    // second the inner one and the third finds nothing to report.
    sequence.StartAnimation([&] {
        ++completions;
        sequence.StartAnimation([&] { ++restarted; });
    });
    sequence.Finish();
    sequence.Finish();
    sequence.Finish();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(restarted, 1);

    // The same through a real sequence's own operation.
    auto& weather = AddSequence<WeatherMeasurementAnimationSequence>("Weather");
    Start(weather);
    // Two presses for one start: the total goes from 2 to 3, not to 4.
    weather.Continue();
    weather.Continue();
    EXPECT_EQ(completions, 3);
}

// One sequence whose progress is a straight ramp: how to start it, and the times and values the
// shared test holds it to.
struct ProgressCase {
    std::string name;
    /// Starts the sequence (and whatever the user must do first); returns the sequence.
    std::function<AnimationSequence&(SequenceFixture&)> start;
    float duration;       ///< seconds from the start to progress 1
    float after;          ///< progress once the curve has run out
    float completesAt;    ///< seconds from the start; < 0: only when the user continues
};

// Makes the fixture's protected helpers public, because the start functions in the table are
// lambdas outside the class.
class SequenceProgressTest : public SequenceFixture, public testing::WithParamInterface<ProgressCase> {
public:
    using SequenceFixture::AddSequence;
    using SequenceFixture::Start;
};

TEST_P(SequenceProgressTest, ProgressRisesLinearlyToOneThenTheSequenceEndsByItsRule) {
    const ProgressCase& c = GetParam();
    BuildScience();
    Frame();
    const double started = Rv::Time::time();
    AnimationSequence& sequence = c.start(*this);
    // The first step runs inside the start; each frame adds one more.
    const float step = Rv::Time::DeltaTime() / c.duration;
    // For the five-second row a step is (1/60) / 5 = 1/300, so progress has to be about 0.0033
    // before any further frame has run.
    EXPECT_NEAR(sequence.InteractionProgress(), step, 1e-4f);
    // The tests run at 60 frames a second, so a five-second curve has 300 frames.
    const int frames = static_cast<int>(std::round(c.duration * 60.0f));
    for (const float fraction : {0.25f, 0.5f, 0.9f}) {
        const int k = static_cast<int>(std::round(fraction * static_cast<float>(frames)));
        // Progress divided by the step gives the steps already made, so just the missing frames
        // are run. With 300 frames and a fraction of 0.25, k is 75 and one step is made: 75 - 1 +
        // 1 = 75 frames lead to step 76, which is k + 1. For 0.5, k is 150 and 150 - 76 + 1 = 75
        // more lead to step 151.
        Frames(k - static_cast<int>(std::round(sequence.InteractionProgress() / step)) + 1);
        EXPECT_NEAR(sequence.InteractionProgress(), static_cast<float>(k + 1) * step, 1e-3f) << fraction;
    }
    EXPECT_EQ(completions, 0);
    // A little under a tenth of the curve is left at this point; the extra 0.05 s, three frames,
    // carries it safely past the end.
    Seconds(c.duration * 0.1f + 0.05f);
    EXPECT_FLOAT_EQ(sequence.InteractionProgress(), c.after) << "after the curve";
    // Longer than any completion time in the table, so a row that waits for the user shows that
    // time alone does not finish it.
    Seconds(20.0);
    if (c.completesAt < 0.0f) {
        EXPECT_EQ(completions, 0) << "waits for the user";
        return;
    }
    EXPECT_EQ(completions, 1);
    // The callback noted the time itself, so this measures the moment of completion and not the
    // end of the wait above. Two frames of slack cover rounding to whole frames.
    EXPECT_NEAR(completedAt - started, c.completesAt, 2.0 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, SequenceProgressTest,
    testing::Values(
        ProgressCase{"Weather",
                     [](SequenceFixture& f) -> AnimationSequence& {
                         // The cast reaches the helpers that the derived class made public. It
                         // holds because the one caller is SequenceProgressTest, passing itself.
                         auto& s = static_cast<SequenceProgressTest&>(f).AddSequence<WeatherMeasurementAnimationSequence>();
                         static_cast<SequenceProgressTest&>(f).Start(s);
                         return s;
                     },
                     1.0f / WeatherMeasurementAnimationSequence::kMeasuringRate, 0.0f, -1.0f},
        ProgressCase{"SendingData",
                     [](SequenceFixture& f) -> AnimationSequence& {
                         auto& s = static_cast<SequenceProgressTest&>(f).AddSequence<SendingDataAnimationSequence>();
                         static_cast<SequenceProgressTest&>(f).Start(s);
                         // Sending waits for a press, so this call begins the ramp. It comes in
                         // the same frame as the start, and the row's times may therefore count
                         // from either.
                         s.Continue();
                         return s;
                     },
                     5.0f, 1.0f, 5.0f},
        ProgressCase{"Helicopter",
                     [](SequenceFixture& f) -> AnimationSequence& {
                         // The ramp takes one second but the sequence completes after two, so
                         // progress has to hold at 1 for the second in between.
                         auto& s = static_cast<SequenceProgressTest&>(f).AddSequence<SpawnHelicopterAnimationSequence>();
                         static_cast<SequenceProgressTest&>(f).Start(s);
                         return s;
                     },
                     1.0f, 1.0f, 2.0f}),
    [](const testing::TestParamInfo<ProgressCase>& p) { return p.param.name; });

TEST_F(SequencesTest, WeatherReadingsFollowTheirCurvesThenOnlyTwoLoopAndTheEventComesOnce) {
    BuildScience();
    Rv::GameObject& devil = Make("DustDevil");
    // Hidden beforehand, so that finding it active after the start can be put down to the
    // sequence.
    devil.SetActive(false);
    Frame();
    auto& weather = AddSequence<WeatherMeasurementAnimationSequence>();
    // Straight curves over 0 to 1 make the expected readings easy to work out: half way, the
    // temperature is -20 - 0.5 * 60 = -50, the pressure 710 and the dust 0.5.
    weather._temperatureOverTime = Rv::AnimationCurve::Linear(0.0f, -20.0f, 1.0f, -80.0f);
    weather._relativeHumidityOverTime = Rv::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 5.0f);
    weather._windStrengthOverTime = Rv::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 20.0f);
    weather._pressureOverTime = Rv::AnimationCurve::Linear(0.0f, 700.0f, 1.0f, 720.0f);
    weather._dustValueOverTime = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The loop begins at -50 while the measuring curve ends at -80, so the reading just after the
    // end tells which of the two is in use.
    weather._temperatureOverTimeLoop = Rv::AnimationCurve::Linear(0.0f, -50.0f, 1.0f, -40.0f);
    weather._windStrengthOverTimeLoop = Rv::AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 4.0f);
    weather._goToActivate = &devil;
    int waited = 0;
    weather.OnWaitingForWeatherComplete.Subscribe([&] { ++waited; });
    // Gives the mast a target first; without one, the zero position expected after the start would
    // prove nothing.
    mast->EnableLookAtPosition({1.0f, 2.0f, 3.0f});
    Start(weather);
    EXPECT_EQ(mast->LookAtPosition(), glm::vec3(0.0f)) << "the mast rests while measuring";
    EXPECT_TRUE(devil.ActiveSelf());
    Seconds(6.65);  // half way
    // The temperature falls by 60 degrees in 13.33 s, 4.5 a second, so a tolerance of 0.5 allows
    // for about a tenth of a second.
    EXPECT_NEAR(weather.CurrentWeather().temperature, -50.0f, 0.5f);
    EXPECT_NEAR(weather.CurrentWeather().pressure, 710.0f, 0.2f);
    EXPECT_NEAR(weather.CurrentWeather().dust, 0.5f, 0.01f);
    // Brings the total to 13.25 s, just short of the end; the 0.15 s further down then steps over
    // it.
    Seconds(6.6);
    EXPECT_EQ(waited, 0);
    EXPECT_FALSE(weather.IsMeasurementComplete());
    Seconds(0.15);  // past 13.33 s
    EXPECT_EQ(waited, 1);
    EXPECT_FALSE(devil.ActiveSelf());
    const WeatherData settled = weather.CurrentWeather();
    EXPECT_NEAR(settled.temperature, -50.0f, 0.5f) << "the calm loop starts at its own beginning";
    EXPECT_NEAR(settled.relativeHumidity, 5.0f, 0.01f);
    // Half a loop, so temperature and wind should be midway: -45 between -50 and -40, and 3.5
    // between 3 and 4.
    Seconds(14.29f / 2.0f);
    EXPECT_NEAR(weather.CurrentWeather().temperature, -45.0f, 0.2f);
    EXPECT_NEAR(weather.CurrentWeather().windStrength, 3.5f, 0.02f);
    // Compared exactly, because the three readings without a loop curve must stand still and not
    // merely stay close.
    EXPECT_EQ(weather.CurrentWeather().relativeHumidity, settled.relativeHumidity);
    EXPECT_EQ(weather.CurrentWeather().pressure, settled.pressure);
    EXPECT_EQ(weather.CurrentWeather().dust, settled.dust);
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(completions, 0);
    weather.Continue();
    EXPECT_EQ(completions, 1);
    Seconds(1.0);
    EXPECT_NE(weather.CurrentWeather().temperature, -45.0f) << "the readings keep looping after completion";
}

TEST_F(SequencesTest, TheLaserAimsFiresForFiveSecondsRestsAndCompletesAfterAboutNineSeconds) {
    BuildScience();
    Frame();
    auto& laser = AddSequence<SupercamAnimationSequence>();
    Rv::GameObject& target = Make("LaserTarget");
    // On the near face of the wall and at the height of the mast, so aiming at it turns the laser
    // towards something it can hit.
    target.GetTransform().SetPosition({0.0f, 1.0f, 2.9f});
    // Must be set before the start, since the mast is expected to aim at the point as soon as the
    // start returns.
    laser._lookAtPoint = TransformRef(&target.GetTransform());
    Start(laser);
    EXPECT_EQ(mast->LookAtPosition(), glm::vec3(0.0f, 1.0f, 2.9f));
    Seconds(2.9);
    EXPECT_FALSE(ray->isEnabled);
    Seconds(0.2);
    EXPECT_TRUE(ray->isEnabled);
    EXPECT_TRUE(devicesAudio->IsPlaying()) << "the scanning sound";
    // Gives the enabled ray one more update in which to lay out its line.
    Frame();
    EXPECT_EQ(line->PositionCount(), 4);
    Seconds(5.0);
    EXPECT_FALSE(ray->isEnabled);
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_FALSE(devicesAudio->IsPlaying());
    EXPECT_NE(mast->LookAtPosition(), glm::vec3(0.0f));
    Seconds(0.5);
    EXPECT_EQ(mast->LookAtPosition(), glm::vec3(0.0f));
    EXPECT_EQ(completions, 0);
    Seconds(0.5);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequencesTest, TheHelicopterAppearsFrozenAtTheRoverAfterOneSecond) {
    BuildScience();
    Frame();
    // Away from the origin, so a spawn that ignored the rover's position would show.
    rover->GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
    helicopter->GetGameObject().SetActive(false);
    auto& spawn = AddSequence<SpawnHelicopterAnimationSequence>();
    Start(spawn);
    Seconds(0.9);
    EXPECT_FALSE(helicopter->GetGameObject().ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(helicopter->GetGameObject().ActiveSelf());
    EXPECT_LT(glm::distance(helicopter->GetTransform().Position(), rover->GetTransform().Position()), 1e-3f);
    // With all constraints set, physics neither moves nor turns the body, although it appears at
    // the rover's own position.
    EXPECT_EQ(heliBody->Constraints(), Rv::RigidbodyConstraints::FreezeAll) << "frozen";
}

TEST_F(SequencesTest, WithAnOffsetTheHelicopterStandsOnTheGroundAtTheRoversSide) {
    BuildScience();
    Frame();
    // The rover a little above the ground (y = 0), turned a quarter to the right.
    rover->GetTransform().SetPosition({1.0f, 0.3f, 2.0f});
    // After this turn the rover's right points to world -z, so an offset of 0.6 to the right from
    // (1, 0.3, 2) belongs at x = 1 and z = 2 - 0.6 = 1.4.
    rover->GetTransform().SetRotation(Rv::Euler(0.0f, 90.0f, 0.0f));
    helicopter->GetGameObject().SetActive(false);
    auto& spawn = AddSequence<SpawnHelicopterAnimationSequence>();
    spawn._spawnOffset = {0.6f, 0.0f, 0.0f};
    Start(spawn);
    Seconds(1.1);
    ASSERT_TRUE(helicopter->GetGameObject().ActiveSelf());
    const glm::vec3 at = helicopter->GetTransform().Position();
    // Read now and not taken from the values set above, as physics may have moved the rover in the
    // meantime.
    const glm::vec3 r = rover->GetTransform().Position();
    EXPECT_NEAR(at.x, r.x, 1e-3f) << "the rover's right is -z once it is turned";
    EXPECT_NEAR(at.z, r.z - 0.6f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f) << "on the ground, not at the rover's height (" << r.y << ")";
    // Reaches 2.1 s, just past the two seconds at which this sequence completes.
    Seconds(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequencesTest, TheRoverAnimationCompletesWhenItsStateHasPlayedThrough) {
    BuildScience();
    Frame();
    auto& animation = AddSequence<RoverAnimatorAnimationSequence>();
    animation._roverAnimationName = "Sample";
    animation._roverAnimationSpeed = 2.0f;  // the one-second clip in half a second
    Start(animation);
    // A quarter of a second at double speed is half a second of the clip, hence a progress of 0.5.
    Seconds(0.25);
    EXPECT_NEAR(animation.InteractionProgress(), 0.5f, 0.1f);
    EXPECT_TRUE(states->GetCurrentAnimatorStateInfo(0).IsName("Sample"));
    EXPECT_EQ(completions, 0);
    Seconds(0.3);
    EXPECT_EQ(completions, 1);
    // The clip clamps, so its state goes on being played through for this whole second; that must
    // not be reported again.
    Seconds(1.0);
    EXPECT_EQ(completions, 1);

    // Without an animator nothing could ever finish: the task goes on at once.
    rover->_animator = nullptr;
    // No frame passes before the check, so the completion has to be reported inside the start
    // itself. The count goes on from 1 to 2.
    Start(animation);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(log.Contains("[RoverAnimatorAnimationSequence] the rover has no animator"));
}

TEST_F(SequencesTest, SoundReplayAndContinueWaitForTheRecordingWhichTurnsTheMastAndPlaysTheMicrophone) {
    BuildScience();
    Frame();
    auto& sound = AddSequence<SoundRecordingAnimationSequence>();
    sound._audioSource = recording;
    int begun = 0;
    // Adds 1 just when the event hands over this very sequence; another one or a null leaves the
    // count at 0.
    explorer->OnSoundRecordingBegin.Subscribe([&](SoundRecordingAnimationSequence* s) { begun += s == &sound; });
    Start(sound);
    EXPECT_EQ(begun, 1);
    sound.StartReplay();
    EXPECT_FALSE(recording->IsPlaying()) << "no replay before the recording";
    sound.Continue();
    EXPECT_EQ(completions, 0) << "no continue before the recording";

    int recorded = 0;
    sound.StartRecording([&] { ++recorded; });
    const Rv::Transform& r = rover->GetTransform();
    EXPECT_EQ(mast->LookAtPosition(), r.Position() + 5.0f * r.Forward() + 5.0f * r.Up());
    EXPECT_TRUE(microphone->IsEmitting());
    EXPECT_TRUE(sound.IsPlaying());
    Seconds(1.0);
    // One second of the two-second clip. The tolerance of 0.02 is 0.04 s, a little over two
    // frames.
    EXPECT_NEAR(sound.GetAudioSourceNormalizedTime(), 0.5f, 0.02f);
    // Adds 10 and not 1 to tell the callbacks apart: had this one been accepted, the final count
    // could not be 1.
    sound.StartRecording([&] { recorded += 10; });  // ignored: already recording
    Seconds(1.05);
    EXPECT_TRUE(sound.IsRecordingComplete());
    EXPECT_FALSE(microphone->IsEmitting());
    EXPECT_EQ(mast->LookAtPosition(), glm::vec3(0.0f));
    EXPECT_EQ(sound.GetAudioSourceNormalizedTime(), 0.0f);
    // At 2.05 s the recording is complete but its callback has not come yet; it follows within the
    // next half second. Code that needs the callback must not assume both happen together.
    EXPECT_EQ(recorded, 0);
    Seconds(0.5);
    EXPECT_EQ(recorded, 1);

    sound.StartReplay();
    EXPECT_TRUE(recording->IsPlaying());
    // The replay has just begun and is still playing: continuing does not wait for it to end, and
    // the second press adds nothing.
    sound.Continue();
    sound.Continue();
    EXPECT_EQ(completions, 1);
}

TEST_F(SequencesTest, ThePanoramaShowsTheImageUntilTheCaptureAndCompletesOnContinue) {
    BuildScience();
    Rv::GameObject& sphere = Make("Photo360");
    Frame();
    auto& photo = AddSequence<PhotoCaptureAnimationSequence>();
    photo._360Image = photo.GetGameObject().AddComponent<AR360Image>([&](AR360Image& a) {
        a._graphic = &sphere;
        a._arCam = mainCamera;
    });
    Frame();  // the picture starts hidden, as in a scene
    EXPECT_FALSE(photo._360Image->IsShown());
    PhotoCaptureAnimationSequence* begun = nullptr;
    explorer->OnPhotoCaptureBegin.Subscribe([&](PhotoCaptureAnimationSequence* s) { begun = s; });
    Start(photo);
    EXPECT_EQ(begun, &photo);
    EXPECT_TRUE(photo._360Image->IsShown());
    // Ends the view but not the task: the image goes at once, while the completion waits for
    // Continue.
    photo.Capture();
    EXPECT_FALSE(photo._360Image->IsShown());
    EXPECT_EQ(completions, 0);
    photo.Continue();
    EXPECT_EQ(completions, 1);
    // There is no timed ramp here, so progress reads 0 even after the completion.
    EXPECT_EQ(photo.InteractionProgress(), 0.0f);
}

TEST_F(SequencesTest, DataSendingWaitsForTheUserThenRunsTheAntennaForFiveSeconds) {
    BuildScience();
    Frame();
    auto& data = AddSequence<SendingDataAnimationSequence>();
    Start(data);
    Seconds(3.0);
    EXPECT_EQ(data.InteractionProgress(), 0.0f);
    EXPECT_FALSE(uhfParticles->IsEmitting());
    data.Continue();
    EXPECT_TRUE(uhfParticles->IsEmitting());
    EXPECT_TRUE(devicesAudio->IsPlaying());
    Seconds(2.0);
    data.Continue();  // a second press changes nothing
    // 5.1 s after the first press but 3.1 s after the second. Had the second restarted the five
    // seconds, the antenna would still be running and nothing completed.
    Seconds(3.1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(uhfParticles->IsEmitting());
    EXPECT_FALSE(devicesAudio->IsPlaying());
}

// The mast head.

/// A point at `pan` degrees round the mast (0: straight ahead) and level with it.
glm::vec3 PointAtPan(const RoverCameraDevice& mast, float pan) {
    // The angle runs from +z towards +x: 0 gives a point 4 units along z and 90 one 4 units along
    // x. World axes are used, so the result fits a rover that has not been turned.
    const float a = glm::radians(pan);
    return mast.GetTransform().Position() + 4.0f * glm::vec3(std::sin(a), 0.0f, std::cos(a));
}

struct PanCase {
    float target;    ///< degrees
    bool moves;
    // Not read when moves is false, because the test returns before it.
    float maxStep;   ///< the first step's size
};

class MastPanTest : public SequenceFixture, public testing::WithParamInterface<PanCase> {};

TEST_P(MastPanTest, APanStartsOnlyBeyondTenDegreesRunsAtTwentyToSixtyAndStopsOnTheTarget) {
    const PanCase c = GetParam();
    BuildScience();
    Frame();
    ASSERT_EQ(mast->Owner(), rover.Get()) << "the rover set its mast up";
    mast->EnableLookAtPosition(PointAtPan(*mast, c.target));
    Frame();
    const float first = mast->PanAngle();
    if (!c.moves) {
        EXPECT_FLOAT_EQ(first, 0.0f);
        EXPECT_FALSE(mast->IsPanning());
        EXPECT_FALSE(cameraAudio->IsPlaying());
        return;
    }
    // The speed is the angle left per second, held between 20 and 60, and one frame is a sixtieth
    // of it: 10.5 degrees are raised to 20 / 60 = 0.333, 40 give 0.667, and 150 are cut to 60 / 60
    // = 1.
    EXPECT_NEAR(first, c.maxStep, 1e-3f);
    EXPECT_TRUE(cameraAudio->IsPlaying()) << "the mast's motor sounds while it turns";
    float previous = first;
    // The limit of ten seconds makes a mast that does not arrive fail below and not hang the test.
    // The longest case, 150 degrees, needs about 3.6 s: 1.5 at full speed, 1.1 slowing down and 1
    // at the slowest.
    for (int i = 0; i < 600 && mast->IsPanning(); ++i) {
        Frame();
        // The targets in the table are all positive, so turning back would show as a falling angle
        // and overshooting as one above the target.
        EXPECT_GE(mast->PanAngle(), previous - 1e-4f) << "never turns back";
        EXPECT_LE(mast->PanAngle(), c.target + 1e-3f) << "never overshoots";
        previous = mast->PanAngle();
    }
    EXPECT_FALSE(mast->IsPanning());
    EXPECT_NEAR(mast->PanAngle(), c.target, RoverCameraDevice::kPanDone);
    // The sound is allowed one frame to notice that the mast has stopped.
    Frame();
    EXPECT_FALSE(cameraAudio->IsPlaying());
    // The camera head follows the pan with the model's fixed offset.
    EXPECT_NEAR(Rv::EulerAngles(mast->_cameraRootH->LocalRotation()).y,
                Rv::Repeat(mast->PanAngle() + mast->_cameraRootOffsetY, 360.0f), 1e-2f);

    mast->DisableLookAtPosition();
    EXPECT_EQ(mast->TargetY(), mast->DefaultY());
    Seconds(10.0);
    EXPECT_NEAR(mast->PanAngle(), 0.0f, RoverCameraDevice::kPanDone) << "back at rest";
}

INSTANTIATE_TEST_SUITE_P(Targets, MastPanTest,
                         testing::Values(PanCase{9.5f, false, 0.0f},     // too close to start
                                         PanCase{10.5f, true, 20.0f / 60.0f},  // the slowest speed
                                         PanCase{40.0f, true, 40.0f / 60.0f},  // the angle left per second
                                         PanCase{150.0f, true, 60.0f / 60.0f}));  // the fastest

TEST_F(SequencesTest, TheMastTiltsAtEighteenDegreesASecondAndAnOriginPointCountsAsNone) {
    BuildScience();
    Frame();
    // 30 degrees down from the mast head, straight ahead.
    const glm::vec3 head = mast->_deviceRootV->Position();
    const float down = glm::radians(30.0f);
    // Puts the point 1.5 below the head and 2.6 ahead of it. A downward tilt counts as positive.
    mast->EnableLookAtPosition(head + 3.0f * glm::vec3(0.0f, -std::sin(down), std::cos(down)));
    Frame();
    EXPECT_NEAR(mast->TiltAngle(), 18.0f / 60.0f, 1e-3f);
    Seconds(1.0);
    // One frame plus sixty: 18 * 61 / 60 = 18.3 degrees.
    EXPECT_NEAR(mast->TiltAngle(), 18.0f * 61.0f / 60.0f, 0.05f);
    // The whole 30 degrees take 30 / 18 = 1.67 s, so the two seconds reached here are enough.
    Seconds(1.0);
    EXPECT_NEAR(mast->TiltAngle(), 30.0f, RoverCameraDevice::kTiltDone);
    EXPECT_FALSE(mast->IsTilting());

    mast->DisableLookAtPosition();
    Seconds(3.0);
    EXPECT_NEAR(mast->TiltAngle(), 0.0f, RoverCameraDevice::kTiltDone);
    // The zero vector stands for no target, so the world's origin cannot be looked at.
    mast->EnableLookAtPosition(glm::vec3(0.0f));
    // Taken after the call and compared a second later: the target angle must not wander off.
    const float restY = mast->TargetY();
    Seconds(1.0);
    EXPECT_EQ(mast->TargetY(), restY);
    EXPECT_FALSE(mast->IsPanning());
    EXPECT_FALSE(mast->IsTilting());
}

TEST_F(SequencesTest, TheLaserLineRunsToTheHitOrOneUnitAndItsSparksStayWhereTheyWere) {
    BuildScience();
    Frame();
    EXPECT_EQ(line->PositionCount(), 0) << "off after the rover's set-up";
    EXPECT_FALSE(hitFx->GetGameObject().ActiveSelf());
    ray->EnableRay();
    Frame();
    const glm::vec3 o = ray->GetTransform().Position();
    // The wall's near face is 0.1 in front of its centre at z = 3.
    EXPECT_NEAR(ray->RayDistance(), 3.0f - 0.1f - o.z, 1e-3f);
    // Stops here if points are missing, since the checks below read up to index 3. The two inner
    // points lie 0.2 in from the start and from the end.
    ASSERT_EQ(line->PositionCount(), 4);
    EXPECT_NEAR(line->GetPosition(1).z, o.z + 0.2f, 1e-4f);
    EXPECT_NEAR(line->GetPosition(2).z, 2.9f - 0.2f, 1e-3f);
    EXPECT_NEAR(line->GetPosition(3).z, 2.9f, 1e-3f);
    // The sparks sit 0.1 short of the hit, 2.9 - 0.1 = 2.8, in front of the wall's face.
    EXPECT_NEAR(hitFx->GetTransform().Position().z, 2.8f, 1e-3f);
    EXPECT_TRUE(hitFx->GetGameObject().ActiveSelf());
    EXPECT_NEAR(line->widthMultiplier, 4.0f / 60.0f, 1e-3f) << "the width cycles 4 times a second";

    // Turned away from the wall: nothing to hit.
    ray->GetTransform().SetRotation(Rv::Euler(0.0f, 180.0f, 0.0f));
    // Read after the turn on purpose: the sparks hang below the object that was turned and may be
    // carried round with it. What is tested is that the next update does not move them.
    const glm::vec3 sparks = hitFx->GetTransform().Position();
    Frame();
    EXPECT_FLOAT_EQ(ray->RayDistance(), RoverSupercamRay::kNoHitDistance);
    EXPECT_NEAR(glm::distance(line->GetPosition(3), o), 1.0f, 1e-4f);
    EXPECT_EQ(hitFx->GetTransform().Position(), sparks);
    ray->DisableRay();
    // Checked without a frame in between: switching off clears the line at once.
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_FALSE(hitFx->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace Tenvar::Testing
