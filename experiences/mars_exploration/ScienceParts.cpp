/*
 * Builds the objects and components that the science tasks run on. Where a component depends on
 * others (particle effects, a line, an audio source), these are made first and handed over in its
 * setup callback. The returned references point to components that belong to their game objects.
 * The panorama has to exist before the photo task, which keeps a pointer to it.
 */
#include "experiences/mars_exploration/ScienceParts.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "ar/helpers/AR360Image.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "experiences/mars_exploration/ExplorerTypes.h"
#include "experiences/mars_exploration/RoverCameraDevice.h"
#include "experiences/mars_exploration/RoverSupercamRay.h"
#include "experiences/mars_exploration/sequences/PhotoCaptureAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SendingDataAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SoundRecordingAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SupercamAnimationSequence.h"
#include "experiences/mars_exploration/sequences/WeatherMeasurementAnimationSequence.h"

namespace Tenvar {
namespace {

Rv::ParticleSystem& Sparks(const std::string& name, Rv::Transform& parent, const Rv::Color& colour, float size, float rate,
                           float speed, float lifetime) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent);
    return *go.AddComponent<Rv::ParticleSystem>([&](Rv::ParticleSystem& ps) {
        ps.main.startLifetime = lifetime;
        ps.main.startSpeed = speed;
        ps.main.startSize = size;
        ps.main.startColor = colour;
        // Particles already emitted keep their place in the world when the parent turns, so sparks
        // do not swing round with the mast head.
        ps.main.simulationSpace = Rv::ParticleSystemSimulationSpace::World;
        ps.main.playOnAwake = false;
        ps.emission.rateOverTime = rate;
    });
}

/// A Martian view all round, 2:1: butterscotch sky over ridges that fade with distance, the
/// near ground dark and rocky.
void PaintPanorama(Rv::Texture2D& image) {
    const int w = image.Width(), h = image.Height();
    std::vector<Rv::Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    const Rv::Color sky{0.86f, 0.67f, 0.48f, 1.0f}, zenith{0.55f, 0.47f, 0.42f, 1.0f};
    const Rv::Color ridgeFar{0.74f, 0.5f, 0.36f, 1.0f}, ridgeNear{0.58f, 0.32f, 0.2f, 1.0f}, ground{0.42f, 0.22f, 0.13f, 1.0f};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // u stops one column short of 1, and the waves below multiply the angle `a` by whole
            // numbers, so the right edge meets the left without a seam. A factor such as 2.5 would
            // leave a step there.
            const float u = static_cast<float>(x) / static_cast<float>(w), v = static_cast<float>(y) / static_cast<float>(h);
            const float a = u * 2.0f * std::numbers::pi_v<float>;
            // The far ridge line runs between 0.478 and 0.562 of the height and the near one
            // between 0.435 and 0.505. Where they cross, the near ridge covers the far one because
            // it is tested last.
            const float far = 0.52f + 0.03f * std::sin(2.0f * a + 0.4f) + 0.012f * std::sin(9.0f * a);
            const float near = 0.47f + 0.025f * std::sin(3.0f * a + 2.0f) + 0.01f * std::sin(13.0f * a + 1.0f);
            // The sky blends upward from the ridge line: with far at 0.52, a v of 0.76 gives 0.24
            // / 0.48 = 0.5, half way to the zenith colour.
            Rv::Color c = Rv::ColorLerp(sky, zenith, Rv::Clamp01((v - far) / (1.0f - far)));
            if (v < far) c = ridgeFar;
            if (v < near) c = Rv::ColorLerp(ground, ridgeNear, Rv::Clamp01(v / near));
            // Scattered stones in the near ground, irregular in size and place.
            const float stones = std::sin(41.0f * a + 3.0f * std::sin(7.0f * a)) * std::sin(23.0f * v + 5.0f * std::sin(3.0f * a));
            // The product passes 0.97 only where both sines are close to 1 or both close to -1,
            // which leaves small separate patches. The factor 0.8 keeps stones off the upper fifth
            // of the near ground.
            if (v < near * 0.8f && stones > 0.97f) c = Rv::ColorLerp(c, Rv::Color{0.24f, 0.12f, 0.07f, 1.0f}, 0.6f);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = Rv::ToColor32(c);
        }
    (void)image.SetPixels32(pixels);
}

}  // namespace

// Hangs the laser eye and both effects under the head, so they follow its tilt, while the camera
// device sits on the mast. The order matters: the ray stores the line and the hit effect, and the
// device stores the ray.
RoverCameraDevice& AddRoverMastHead(Rv::GameObject& mast, Rv::GameObject& head, int laserMask) {
    Rv::Transform& ht = head.GetTransform();
    Rv::GameObject& eye = Rv::GameObject::Create("RoverSupercam", &ht);
    eye.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.03f});
    auto laserMaterial = std::make_shared<Rv::Material>("Unlit/Color");
    laserMaterial->name = "SupercamLaser";
    laserMaterial->SetColor("_Color", {1.0f, 0.25f, 0.2f, 0.9f});
    auto* line = eye.AddComponent<Rv::LineRenderer>([&](Rv::LineRenderer& l) {
        l.startWidth = l.endWidth = 0.012f;
        l.SetSharedMaterial(laserMaterial);
    });
    Rv::ParticleSystem& hit = Sparks("RoverSupercamHit", ht, {1.0f, 0.55f, 0.3f, 1.0f}, 0.025f, 40.0f, 0.25f, 0.3f);
    // The ray shows and hides this effect by switching its object on and off and never calls play
    // itself, so the helper's false has to be overridden.
    hit.main.playOnAwake = true;  // plays once the laser first shows it
    auto* ray = eye.AddComponent<RoverSupercamRay>([&](RoverSupercamRay& r) {
        r._lineRenderer = line;
        r._particleSystemHitFX = &hit;
        r._raycastLayerMask = laserMask;
        r._endSegmentDistance = 0.02f;
        // A flicker between two widths, four times a second.
        r._lineWidthAnimation = Rv::AnimationCurve({{0.0f, 0.6f}, {0.5f, 1.4f}, {1.0f, 0.6f}});
    });
    Rv::ParticleSystem& microphone = Sparks("RoverMicrophoneFx", ht, {0.7f, 0.9f, 1.0f, 0.8f}, 0.015f, 14.0f, 0.12f, 0.8f);
    return *mast.AddComponent<RoverCameraDevice>([&](RoverCameraDevice& d) {
        d._deviceRootH = TransformRef(&mast.GetTransform());
        d._deviceRootV = TransformRef(&ht);
        d._roverSupercamRay = ray;
        d._microphoneParticles = &microphone;
    });
}

AR360Image& AddMarsPanorama(Rv::GameObject& parent) {
    Rv::GameObject& sphere = Rv::CreatePrimitive(Rv::PrimitiveType::Sphere, &parent.GetTransform());
    sphere.SetName("MarsPanorama");
    sphere.SetLayer(kPanoramaLayer);
    sphere.GetTransform().SetLocalScale(glm::vec3(20.0f));
    auto material = std::make_shared<Rv::Material>("Unlit/Texture");
    material->name = "MarsPanorama";
    material->SetMainTexture(Rv::Texture2D::PaintedOnFirstUse(1024, 512, PaintPanorama));
    sphere.GetComponent<Rv::MeshRenderer>()->SetSharedMaterial(material);
    sphere.SetActive(false);
    // The component goes on the parent because the sphere starts inactive.
    return *parent.AddComponent<AR360Image>([&](AR360Image& a) {
        a._graphic = &sphere;
        // A layer mask, not a layer number: 1 << 30 sets only bit 30, the layer given to the
        // sphere above.
        a._360ImageLayer = 1 << kPanoramaLayer;
    });
}

PhotoCaptureAnimationSequence& AddPhotoTask(Rv::GameObject& spot, AR360Image& panorama) {
    return *spot.AddComponent<PhotoCaptureAnimationSequence>([&](PhotoCaptureAnimationSequence& s) { s._360Image = &panorama; });
}

SoundRecordingAnimationSequence& AddSoundTask(Rv::GameObject& spot) {
    auto* source = spot.AddComponent<Rv::AudioSource>([](Rv::AudioSource& a) {
        a.clip = Rv::AudioClipLibrary::Load("SoundRecording");
        a.playOnAwake = false;
        a.loop = false;
    });
    return *spot.AddComponent<SoundRecordingAnimationSequence>([&](SoundRecordingAnimationSequence& s) { s._audioSource = source; });
}

WeatherMeasurementAnimationSequence& AddWeatherTask(Rv::GameObject& spot, Rv::Transform& devilAt) {
    // The dust devil: a column of dust that rises while the readings run.
    Rv::ParticleSystem& devil = Sparks("DustDevil", devilAt, {0.78f, 0.55f, 0.38f, 0.55f}, 0.06f, 60.0f, 0.35f, 1.6f);
    // Negative gravity pulls the dust upward.
    devil.main.gravityModifier = -0.05f;
    // Since the object is made inactive next, the dust starts only when the object in
    // _goToActivate is switched on.
    devil.main.playOnAwake = true;
    devil.GetGameObject().SetActive(false);
    return *spot.AddComponent<WeatherMeasurementAnimationSequence>([&](WeatherMeasurementAnimationSequence& s) {
        using Curve = Rv::AnimationCurve;
        // The devil passes half way: the pressure dips, wind and dust peak, the air warms a little.
        s._temperatureOverTime = Curve({{0.0f, -23.0f}, {0.35f, -24.5f}, {0.5f, -20.5f}, {0.7f, -24.0f}, {1.0f, -23.5f}});
        s._relativeHumidityOverTime = Curve({{0.0f, 3.0f}, {0.5f, 1.6f}, {1.0f, 2.8f}});
        s._windStrengthOverTime = Curve({{0.0f, 4.0f}, {0.4f, 9.0f}, {0.5f, 21.0f}, {0.62f, 8.0f}, {1.0f, 4.5f}});
        s._pressureOverTime = Curve({{0.0f, 731.0f}, {0.42f, 729.0f}, {0.5f, 718.0f}, {0.6f, 729.0f}, {1.0f, 730.5f}});
        s._dustValueOverTime = Curve({{0.0f, 0.1f}, {0.5f, 0.9f}, {1.0f, 0.2f}});
        // Calm weather: a slow swing that ends where it starts.
        s._temperatureOverTimeLoop = Curve({{0.0f, -23.5f}, {0.5f, -22.0f}, {1.0f, -23.5f}});
        // Both loop curves begin at the value where their main curves end, -23.5 for the
        // temperature and 4.5 for the wind, so going from one to the other makes no jump.
        s._windStrengthOverTimeLoop = Curve({{0.0f, 4.5f}, {0.3f, 6.5f}, {0.7f, 3.2f}, {1.0f, 4.5f}});
        s._goToActivate = &devil.GetGameObject();
    });
}

SupercamAnimationSequence& AddLaserTask(Rv::GameObject& spot, Rv::Transform& target) {
    return *spot.AddComponent<SupercamAnimationSequence>(
        [&](SupercamAnimationSequence& s) { s._lookAtPoint = TransformRef(&target); });
}

SendingDataAnimationSequence& AddSendingTask(Rv::GameObject& spot) { return *spot.AddComponent<SendingDataAnimationSequence>(); }

}  // namespace Tenvar
