/*
 * Builds a small rover scene in code, so that timed sequences can run against real engine
 * components and be checked frame by frame. BuildScience comes first: it creates the objects,
 * wires them to each other and keeps the parts that tests look at in the members at the end. A
 * frame has to pass after it, because the rover is set up then and not during the build. A test
 * next gets a sequence from AddSequence, fills in its fields and hands it to Start, whose callback
 * records the number and the time of completions in the fixture.
 */
#pragma once
// The exploration fixture with what the science tasks drive: a rover with a mast head (pan node,
// tilt node, a camera head copying the pan), its laser and microphone effect, its sounds, an
// animator with a one-second "Sample" animation, and a wall ahead of the laser; the localization
// read from the shipped texts in a chosen language.
#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "experiences/mars_exploration/RoverCameraDevice.h"
#include "experiences/mars_exploration/RoverParts.h"
#include "experiences/mars_exploration/RoverSupercamRay.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "tests/experiences/mars_exploration/ExplorerFixture.h"

namespace Tenvar::Testing {

class SequenceFixture : public ExplorerFixture {
protected:
    /// The recording's length in the tests.
    static constexpr float kClipSeconds = 2.0f;

    /// The exploration, then the rover's science parts; the level initializes the rover (and with
    /// it the mast) on the first frame.
    void BuildScience(SupportedLanguage language = SupportedLanguage::en) {
        // Done before any object exists, so the chosen language is in place when the components
        // wake at the end of the build scope.
        RegisterLocalizationFactory({}, language);
        // The scope lasts to the end of the method, so the rover fields assigned further down are
        // also set before anything wakes.
        Rv::Runtime::BuildScope build;  // the level wakes (and sets the rover up) once all is here
        BuildExplorer();
        Rv::GameObject& roverObject = rover->GetGameObject();
        Rv::GameObject& mastObject = Make("RoverMast", &roverObject.GetTransform());
        mastObject.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        Rv::GameObject& headObject = Make("RoverMastHead", &mastObject.GetTransform());
        // Hangs from the rover and not from the mast, so it does not inherit the pan; it turns
        // with the mast only if the device copies the angle to it.
        Rv::GameObject& cameraHead = Make("RoverCameraHead", &roverObject.GetTransform());
        line = headObject.AddComponent<Rv::LineRenderer>();
        Rv::GameObject& sparks = Make("LaserSparks", &headObject.GetTransform());
        hitFx = sparks.AddComponent<Rv::ParticleSystem>([](Rv::ParticleSystem& p) { p.main.playOnAwake = false; });
        // The set-up reads line and hitFx from the members, so both must be assigned before this
        // call. The mast below depends on ray and microphone in the same way.
        ray = headObject.AddComponent<RoverSupercamRay>([this](RoverSupercamRay& r) {
            r._lineRenderer = line;
            r._particleSystemHitFX = hitFx;
            // Runs straight from 0 to 1, so the width reads directly as how far the cycle has got.
            r._lineWidthAnimation = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        });
        microphone = Make("Microphone", &headObject.GetTransform()).AddComponent<Rv::ParticleSystem>(
            [](Rv::ParticleSystem& p) { p.main.playOnAwake = false; });
        mast = mastObject.AddComponent<RoverCameraDevice>([&](RoverCameraDevice& d) {
            // Pan and tilt go to separate nodes. The head is a child of the mast object, so the
            // laser and the microphone under it follow both turns.
            d._deviceRootH = TransformRef(&mastObject.GetTransform());
            d._deviceRootV = TransformRef(&headObject.GetTransform());
            d._cameraRootH = TransformRef(&cameraHead.GetTransform());
            d._roverSupercamRay = ray;
            d._microphoneParticles = microphone;
        });
        Rv::GameObject& audioObject = Make("RoverAudio", &roverObject.GetTransform());
        // Off until something plays it, so IsPlaying tells a test that the code under test started
        // the sound. The loop keeps it going beyond the clip's one second.
        auto quiet = [](Rv::AudioSource& s) {
            s.playOnAwake = false;
            s.clip = Tone("Motor", 1.0f);
            s.loop = true;
        };
        devicesAudio = audioObject.AddComponent<Rv::AudioSource>(quiet);
        cameraAudio = audioObject.AddComponent<Rv::AudioSource>(quiet);
        roverAudio = audioObject.AddComponent<RoverAudio>([this](RoverAudio& a) {
            a._devicesAudio = devicesAudio;
            a._cameraAudio = cameraAudio;
            a._scanningClip = Tone("Scanning", 1.0f);
            a._sendingDataClip = Tone("SendingData", 1.0f);
        });
        states = roverObject.AddComponent<Rv::Animator>([](Rv::Animator& a) { a.SetController(SampleMachine()); });
        roverAnimator = roverObject.AddComponent<RoverAnimator>([this](RoverAnimator& a) { a._animator = states; });
        Rv::GameObject& uhf = Make("UhfAntenna", &roverObject.GetTransform());
        uhfParticles = uhf.AddComponent<Rv::ParticleSystem>([](Rv::ParticleSystem& p) { p.main.playOnAwake = false; });
        // The rover's field takes a general component reference, hence the explicit conversion
        // from the device's own type.
        rover->_cameraDevice = Rv::Ref<Rv::Component>(mast.Get());
        rover->_audio = roverAudio;
        rover->_animator = roverAnimator;
        rover->_uhfAntenaParticles = uhfParticles;

        // The wall the laser finds: 3 units ahead of the mast head.
        Rv::GameObject& wall = Make("Wall");
        // At the height of the mast head. The box is 0.2 thick, so its near face lies at z = 3 -
        // 0.1 = 2.9, the value the laser tests count on.
        wall.GetTransform().SetPosition({0.0f, 1.0f, 3.0f});
        wall.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) { b.size = {4.0f, 4.0f, 0.2f}; });
        wall.SetLayer(28);

        Rv::GameObject& cameraObject = Make("ARCamera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0.0f, 2.0f, -3.0f});
        mainCamera = cameraObject.AddComponent<Rv::Camera>();

        Rv::GameObject& recordingObject = Make("Recording");
        recording = recordingObject.AddComponent<Rv::AudioSource>([](Rv::AudioSource& s) {
            s.playOnAwake = false;
            s.clip = Tone("Recording", kClipSeconds);
        });
    }

    /// A quiet clip of `seconds`, louder towards its end.
    static std::shared_ptr<const Rv::AudioClip> Tone(const char* name, float seconds) {
        const int rate = 8000;
        std::vector<float> samples(static_cast<size_t>(static_cast<float>(rate) * seconds));
        // The sign flips with each sample under a ramp from 0 towards 0.5. In a one-second clip of
        // 8000 samples, number 4000 is -0.25 and number 4001 about +0.25.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * static_cast<float>(i) / static_cast<float>(samples.size()) * ((i % 2) ? 1.0f : -1.0f);
        return std::make_shared<Rv::AudioClip>(name, rate, 1, std::move(samples));
    }

    // One layer: a looping Idle and a one-second Sample that any state enters on the trigger.
    // Nothing leads back and the Sample clip clamps at its end, so the machine stays in Sample
    // once triggered.
    static std::shared_ptr<Rv::AnimatorController> SampleMachine() {
        auto idle = std::make_shared<Rv::AnimationClip>("Idle", Rv::WrapMode::Loop);
        // The curve is flat; it is there to give the clip a length, here half a second.
        idle->SetCurve("", "localPosition.x", Rv::AnimationCurve::Constant(0.0f, 0.5f, 0.0f));
        auto sample = std::make_shared<Rv::AnimationClip>("Sample", Rv::WrapMode::ClampForever);
        sample->SetCurve("", "localPosition.x", Rv::AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
        auto machine = std::make_shared<Rv::AnimatorController>("Rover");
        // Trigger, state and transition target share one name. The rover animation test passes
        // just that name and expects the state of the same name, so they must change together.
        machine->parameters.push_back({.name = "Sample", .type = Rv::AnimatorControllerParameterType::Trigger});
        machine->layers.push_back(
            {.states = {{.name = "Idle", .motion = idle}, {.name = "Sample", .motion = sample}},
             .anyStateTransitions = {{.destination = "Sample",
                                      .conditions = {{.mode = Rv::AnimatorConditionMode::If, .parameter = "Sample"}}}}});
        return machine;
    }

    /// A sequence of kind T on its own object.
    template <class T>
    T& AddSequence(const char* name = "Sequence") {
        // The scope closes on return, so a sequence is awake before the caller sets its fields;
        // they have to be filled in between this call and Start.
        Rv::Runtime::BuildScope build;
        return *Make(name).AddComponent<T>();
    }

    /// Starts `sequence`, counting its completions in `completions`.
    template <class T>
    void Start(T& sequence) {
        sequence.StartAnimation([this] {
            ++completions;
            completedAt = Rv::Time::time();
        });
    }

    // Counts for every sequence started through Start and is not reset between them, so a test
    // with two starts expects the running total.
    int completions = 0;
    // Engine time of the latest completion, in seconds; -1 until there is one.
    double completedAt = -1.0;
    // These references are empty until BuildScience has run.
    Rv::Ref<Rv::Camera> mainCamera;
    Rv::Ref<RoverCameraDevice> mast;
    Rv::Ref<RoverSupercamRay> ray;
    Rv::Ref<Rv::LineRenderer> line;
    Rv::Ref<Rv::ParticleSystem> hitFx;
    Rv::Ref<Rv::ParticleSystem> microphone;
    Rv::Ref<Rv::ParticleSystem> uhfParticles;
    Rv::Ref<Rv::AudioSource> devicesAudio;
    Rv::Ref<Rv::AudioSource> cameraAudio;
    Rv::Ref<Rv::AudioSource> recording;
    Rv::Ref<RoverAudio> roverAudio;
    Rv::Ref<Rv::Animator> states;
    Rv::Ref<RoverAnimator> roverAnimator;
};

}  // namespace Tenvar::Testing
