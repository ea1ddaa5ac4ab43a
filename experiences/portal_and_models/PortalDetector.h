#pragma once
// On the AR camera, with a trigger-contact collider: while it touches the doorway's trigger
// (tagged "portal"), the side of the doorway's plane it is on decides whether the viewer has
// walked in or out. Walking in counts only as a crossing from the front while in contact, so
// coming through the doorway from its back never counts as entering.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace Rv {
class Collider;
class Transform;
}  // namespace Rv
namespace Tenvar {
class ARPortalLevelController;
}

class PortalDetector : public Rv::Component {
public:
    static constexpr const char* kPortalTag = "portal";

    Rv::Ref<Tenvar::ARPortalLevelController> _arPortalLevelController;  ///< scene data

    /// Whether a viewer at `position` stands on the inside of a doorway at `doorPosition` facing
    /// `doorForward` (on the plane counts as inside).
    [[nodiscard]] static bool IsOnInsideSide(const Rv::Vector3& position, const Rv::Vector3& doorPosition,
                                             const Rv::Vector3& doorForward) noexcept;
    /// One step of contact with the doorway: exits when the viewer is inside (the level's flag)
    /// and behind the plane, enters when the last contact saw it in front and now it is not.
    void CheckDoorway(const Rv::Transform& doorway);
    /// The contact ended: the next one starts without a side.
    void LoseContact() noexcept { _side = Side::Unknown; }

protected:
    void OnTriggerStay(Rv::Collider& other) override;
    void OnTriggerEnter(Rv::Collider& other) override;
    void OnTriggerExit(Rv::Collider& other) override;

private:
    enum class Side { Unknown, Front, Inside };
    Side _side = Side::Unknown;
};
