#pragma once
// Draws a trail's recorded path as a flat ribbon lying in the stage's plane, wide and fading
// towards its oldest point, so the flight path reads at table distance. Only shows: it reads
// the trail and never changes it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Rv {
class Mesh;
class TrailRenderer;
}  // namespace Rv

namespace Tenvar {

class TrailRibbon final : public Rv::Component {
public:
    // Scene data.
    Rv::Ref<Rv::TrailRenderer> _trail;
    /// Across the ribbon, in this object's units.
    float _width = 0.12f;
    /// At the craft; the alpha falls to 0 at the trail's oldest point.
    Rv::Color _color{0.5f, 0.88f, 1.0f, 0.7f};

    /// Rebuilds the ribbon from the trail's points; empty when the trail is off or has no path.
    void Rebuild();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::shared_ptr<Rv::Mesh> _mesh;
};

}  // namespace Tenvar
