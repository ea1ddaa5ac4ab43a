#pragma once
// Marks an obstacle with the ID the spacecraft reports when it hits it.
#include "engine/core/Component.h"

namespace Tenvar {

class CollisionInfo final : public Rv::Component {
public:
    /// The Moon.
    static constexpr int MoonID = 1;
    /// The overshoot boundary of the play area: ends the flight without an explosion.
    static constexpr int OvershootID = 2;
    /// Reported for colliders without this component.
    static constexpr int NoInfoID = -1;

    int _id = NoInfoID;  ///< scene data

    [[nodiscard]] int ID() const noexcept { return _id; }
};

}  // namespace Tenvar
