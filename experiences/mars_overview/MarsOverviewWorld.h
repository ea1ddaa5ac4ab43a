#pragma once
// The Mars overview's stage: Mars (a textured globe with its landing-site pins, atmosphere shell,
// moons and a cross-section model that opens), the Earth beside it for the size comparison, the
// pose of the planet for every hotspot, and the eleven spots with their effects. The planets'
// maps are the pictures in Textures/MarsOverview (made by scripts/make_planet_textures.py).
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "experiences/mars_overview/MarsOverviewTypes.h"

namespace Rv {
class GameObject;
class Material;
class Texture2D;
}  // namespace Rv

namespace Tenvar {

class MarsOverviewHighlightListener;
class MarsOverviewLandingSitesListener;
class MarsOverviewMoonsListener;
class MarsOverviewSpot;
class MarsOverviewSpots;
class PlanetController;

/// A landing site: where it lies on Mars and the description ids of its name and its text.
struct MarsLandingSite {
    std::string_view mission;
    float latitude;
    float longitude;  ///< east
    int nameId;
    int descriptionId;
};

/// The sites marked on the globe and listed under the landing-sites hotspot, west to east.
[[nodiscard]] const std::vector<MarsLandingSite>& MarsLandingSites();

/// The moons' description ids: name, then text (Phobos first).
inline constexpr std::array<std::array<int, 2>, 2> kMarsMoonDescriptions{{{17, 18}, {19, 20}}};

/// The description ids each hotspot's tooltip shows, by spot index.
[[nodiscard]] const std::array<std::vector<int>, kMarsOverviewSpotCount>& MarsOverviewSpotDescriptions();

/// Where on the unit globe a latitude and east longitude lie, in the globe's own space (the
/// engine's sphere maps its picture's left edge, longitude -180, to +x, eastward towards +z).
[[nodiscard]] glm::vec3 GlobeDirection(float latitude, float longitude) noexcept;
/// The globe's rotation that turns a latitude and longitude towards `viewer` (a direction), the
/// north pole kept up as far as it goes.
[[nodiscard]] glm::quat GlobeFacing(float latitude, float longitude, const glm::vec3& viewer) noexcept;

/// A picture from the content folder, read the first time something looks at it (a headless
/// run that never draws reads nothing). Missing or bad files log once and stay plain white.
[[nodiscard]] std::shared_ptr<Rv::Texture2D> ContentTexture(std::string path, int width, int height);

struct MarsOverviewWorld {
    static constexpr float kMarsDiameter = 1.0f;
    /// The Earth is 1.88 times as wide as Mars.
    static constexpr float kEarthDiameter = 1.88f;
    /// Where the placed content is seen from: the device's side (-z), from above.
    [[nodiscard]] static glm::vec3 Viewer() noexcept { return glm::normalize(glm::vec3(0.0f, 0.55f, -1.0f)); }

    Rv::Ref<PlanetController> mars;
    Rv::Ref<PlanetController> earth;
    Rv::Ref<MarsOverviewSpots> spots;
    std::array<Rv::Ref<MarsOverviewSpot>, kMarsOverviewSpotCount> spot;
    Rv::Ref<MarsOverviewLandingSitesListener> landingSites;
    Rv::Ref<MarsOverviewMoonsListener> moons;
    std::vector<Rv::Ref<MarsOverviewHighlightListener>> highlights;
    std::shared_ptr<Rv::Material> marsMaterial;
};

/// Builds the stage below `stage`; the spots' tooltips and site buttons are wired later, by the
/// heads-up view's builder.
[[nodiscard]] MarsOverviewWorld BuildMarsOverviewWorld(Rv::GameObject& stage);

}  // namespace Tenvar
