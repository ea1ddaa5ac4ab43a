/*
 * Moves the rig rather than the camera, so the camera's own offset inside the rig is kept.
 */
#include "experiences/portal_and_models/PortalTeleporter.h"

#include <glm/geometric.hpp>

#include "engine/ar/ARRig.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "experiences/portal_and_models/ARPortalLevelController.h"

void PortalTeleporter::TeleportToLocation(Locations location) {
    if (_locations.empty()) {
        Rv::Debug::LogError("Teleporter locations not defined");
        return;
    }
    Rv::ARRig* rig = _arRig.Get();
    Rv::Camera* camera = rig ? rig->GetCamera() : nullptr;
    if (!camera) return;
    for (const Location& l : _locations) {
        // The first matching entry with a live object wins; later duplicates are ignored.
        const Rv::GameObject* target = l.location == location ? l.transform.Get() : nullptr;
        if (!target) continue;
        const Rv::Transform& t = target->GetTransform();
        const Rv::Transform& eye = camera->GetTransform();
        Rv::Transform& r = rig->GetTransform();
        // With the eye at (1, 1.6, 2), 1.6 up in its rig, and a point at (5, 0, 5), the rig moves
        // by (4, 0, 3) and the eye ends at (5, 1.6, 5).
        r.SetPosition(r.Position() + (t.Position() - eye.Position()) + Rv::Vector3(0.0f, eye.LocalPosition().y, 0.0f));
        Rv::Vector3 from = eye.Forward(), to = t.Forward();
        from.y = 0.0f;
        to.y = 0.0f;
        from = Rv::SafeNormalize(from);
        to = Rv::SafeNormalize(to);
        // Looking straight up or down leaves no heading, so the turn is skipped.
        if (glm::dot(from, from) > 0.5f && glm::dot(to, to) > 0.5f)
            Tenvar::ARPortalLevelController::RotateAroundUp(r, t.Position(),
                                                            Rv::SignedAngle(from, to, Rv::Vector3(0.0f, 1.0f, 0.0f)));
        return;
    }
}
