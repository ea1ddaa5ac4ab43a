/*
 * Stops or starts the rig on top of the transform animator; rotations are passed on with the local
 * flag off.
 */
#include "experiences/rovers_overview/RenderTextureCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tenvar {

void RenderTextureCamera::Enable() {
    _enabled = true;
    (void)GetTouchRotation();
}

void RenderTextureCamera::Disable() {
    _enabled = false;
    const Rv::Transform& t = GetTransform();
    // Each channel stops where it is.
    MoveTo(t.Position(), 0.0f);
    SetScale(t.LocalScale().x);
    TransformAnimator::RotateTo(t.Rotation(), 0.0f);
    SetTouchRotationEnabled(false);
}

// The unnamed last argument is ignored: even a call with local set to true turns the rig in world
// space.
void RenderTextureCamera::RotateTo(const glm::quat& rotation, float duration, Action onComplete, bool) {
    TransformAnimator::RotateTo(rotation, duration, std::move(onComplete), false);
}

}  // namespace Tenvar
