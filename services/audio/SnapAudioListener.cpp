#include "services/audio/SnapAudioListener.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tenvar {

// After the updates, so the listener follows where the camera ended up this frame.
void SnapAudioListener::LateUpdate() {
    Rv::AudioListener* listener = Rv::AudioListener::Active();
    if (!listener) return;
    Rv::Transform& ears = listener->GetTransform();
    if (&ears == &GetTransform()) return;
    ears.SetPosition(GetTransform().Position());
    ears.SetRotation(GetTransform().Rotation());
}

}  // namespace Tenvar
