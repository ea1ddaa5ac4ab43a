/*
 * Overrides the global gravity while enabled; overlapping instances must be disabled in reverse
 * order.
 */
#include "engine/physics/SceneGravity.h"

#include "engine/physics/Physics.h"

namespace Rv {

void SceneGravity::OnEnable() {
    _previous = Physics::Gravity();
    Physics::SetGravity(gravity);
}

void SceneGravity::OnDisable() { Physics::SetGravity(_previous); }

}  // namespace Rv
