/*
 * Switches an exhaust's particles in answer to the lander's control events instead of polling it.
 * The type picks both the event to listen to and the sign that counts as a push. Fuel is looked up
 * when a change arrives, and the zero the lander raises after a landing stops the particles.
 */
#include "experiences/lander/EngineTrustParticles.h"

#include "engine/render/ParticleSystem.h"
#include "experiences/lander/LanderController.h"

namespace Tenvar {

std::string_view EnumName(EngineTrustParticles::LanderTrustType type) noexcept {
    switch (type) {
        case EngineTrustParticles::LanderTrustType::Engine: return "Engine";
        case EngineTrustParticles::LanderTrustType::Left: return "Left";
        case EngineTrustParticles::LanderTrustType::Right: return "Right";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "";
}

// Subscribing on every enable (not only on the first frame) keeps an exhaust that was switched
// off and on again listening.
void EngineTrustParticles::OnEnable() {
    if (_particleSystem) _particleSystem->Stop();
    LanderController* lander = _landerController.Get();
    if (!lander) return;
    Rv::Event<float>& source =
        _type == LanderTrustType::Engine ? lander->onTrustChanged : lander->onAngularTrustChanged;
    _trustConnection = source.Subscribe([this](float trust) { OnTrustChanged(trust); }, *this);
}

void EngineTrustParticles::OnDisable() { _trustConnection.Disconnect(); }

void EngineTrustParticles::OnTrustChanged(float trust) {
    Rv::ParticleSystem* particles = _particleSystem.Get();
    if (!particles) return;
    // Left and Right share one signed control: -2 plays Left, 2 plays Right and 0 plays neither.
    // Engine takes the positive side of its own event.
    const bool pushes = _type == LanderTrustType::Left ? trust < 0.0f : trust > 0.0f;
    const bool hasFuel = _landerController && _landerController->GetNormalizedFuel() > 0.0f;
    if (pushes && hasFuel)
        particles->Play();
    else
        particles->Stop();
}

}  // namespace Tenvar
