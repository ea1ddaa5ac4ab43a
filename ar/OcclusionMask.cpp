/*
 * Slides the mask after the followed object, keeping its own height, and tests points against its
 * circle.
 */
#include "ar/OcclusionMask.h"

#include "engine/core/Time.h"

namespace Tenvar {

void OcclusionMask::Update() {
    const Rv::GameObject* player = _player.Get();
    if (!player) return;
    Rv::Transform& t = GetTransform();
    const Rv::Vector3 own = t.Position();
    const Rv::Vector3 followed = player->GetTransform().Position();
    // Closes a share dt of the gap: 6 units away, a 0.02 s frame moves it 0.12.
    t.SetPosition(Rv::Lerp(own, Rv::Vector3(followed.x, own.y, followed.z), Rv::Clamp01(Rv::Time::DeltaTime())));
}

bool OcclusionMask::IsInsideMask(const Rv::Vector3& position) const noexcept {
    const Rv::Vector3 centre = GetTransform().Position();
    return glm::distance(centre, Rv::Vector3(position.x, centre.y, position.z)) <= _radius;
}

}  // namespace Tenvar
