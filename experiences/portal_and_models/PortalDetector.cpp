/*
 * Turns the camera's contact with the doorway's trigger into enter and exit calls on the level.
 * Each contact step compares the side seen now with the side remembered from the step before and
 * with the level's inside flag.
 */
#include "experiences/portal_and_models/PortalDetector.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "experiences/portal_and_models/ARPortalLevelController.h"

bool PortalDetector::IsOnInsideSide(const Rv::Vector3& position, const Rv::Vector3& doorPosition,
                                    const Rv::Vector3& doorForward) noexcept {
    // Only the sign of the dot product matters: with the door at the origin facing +Z, a viewer at
    // z = 0.3 gives 1 (inside), one at z = -0.3 gives -1 (front).
    const Rv::Vector3 d = Rv::SafeNormalize(position - doorPosition);
    return glm::dot(doorForward, d) >= 0.0f;
}

void PortalDetector::CheckDoorway(const Rv::Transform& doorway) {
    Tenvar::ARPortalLevelController* level = _arPortalLevelController.Get();
    if (!level) return;
    // The level holds the one inside flag: a jump puts the viewer inside without any contact.
    const bool wasInside = level->IsPlayerInsidePortal();
    const bool inside = IsOnInsideSide(GetTransform().Position(), doorway.Position(), doorway.Forward());
    // Must be read before the next line overwrites the remembered side.
    const bool crossedFromFront = _side == Side::Front;
    _side = inside ? Side::Inside : Side::Front;
    if (!inside && wasInside) {
        Rv::Debug::Log("Exited portal");
        level->TriggerOnExitPortal();
    } else if (inside && !wasInside && crossedFromFront) {
        Rv::Debug::Log("Entered portal");
        level->TriggerOnEnterPortal();
    }
}

void PortalDetector::OnTriggerStay(Rv::Collider& other) {
    if (other.GetGameObject().CompareTag(kPortalTag)) CheckDoorway(other.GetTransform());
}

// Handling the first contact like a stay records the starting side at once.
void PortalDetector::OnTriggerEnter(Rv::Collider& other) { OnTriggerStay(other); }

void PortalDetector::OnTriggerExit(Rv::Collider& other) {
    if (other.GetGameObject().CompareTag(kPortalTag)) LoseContact();
}
