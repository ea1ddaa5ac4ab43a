#pragma once
// The portal's scene data: the doorway (its frame, its trigger tagged "portal" and the opening
// that masks the environments), the present and the future Mars environments beyond it, life
// size, with their tagged locations, the landing intro and the music.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Rv {
class AudioSource;
class Camera;
}  // namespace Rv
namespace Tenvar {
class ARPortalLevelController;
}
class PortalDetector;
class PortalExperienceLocation;

namespace Tenvar {

struct PortalWorld {
    Rv::Ref<Rv::GameObject> portal;
    Rv::Ref<Rv::GameObject> stencilMask;
    Rv::Ref<Rv::GameObject> presentEnviro;
    Rv::Ref<Rv::GameObject> futureEnviro;
    Rv::Ref<Rv::GameObject> landingIntro;
    Rv::Ref<Rv::AudioSource> music;
    std::vector<Rv::Ref<PortalExperienceLocation>> experiences;  ///< present ones first, then the future
    Rv::Vector3 portalOffset{0.0f};

    static constexpr float kDoorWidth = 1.0f;
    static constexpr float kDoorHeight = 2.1f;
    /// The reference the opening marks and the environments' materials carry.
    static constexpr int kStencilRef = 1;
};

/// Builds everything below `root` (the placed content; one unit is one metre). The doorway stands
/// at the origin facing +z, the environments beyond it.
PortalWorld BuildPortalWorld(Rv::GameObject& root);

/// Fills the level's scene data from the world.
void WirePortalLevel(ARPortalLevelController& level, const PortalWorld& world);

/// Gives the AR camera its detector: a small kinematic sphere that touches the doorway's trigger.
PortalDetector& AddPortalDetector(Rv::Camera& camera, ARPortalLevelController& level);

}  // namespace Tenvar
