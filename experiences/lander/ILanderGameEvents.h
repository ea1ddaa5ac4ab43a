#pragma once
// What the lander's scene objects need from the lander level: its restart notice. The level
// controller implements it, so the flight model does not depend on the level.
#include "engine/core/Event.h"

namespace Tenvar {

class ILanderGameEvents {
public:
    virtual ~ILanderGameEvents() = default;
    /// Raised after the lander was reset for another flight.
    [[nodiscard]] virtual Rv::Event<>& GameRestartEvent() noexcept = 0;
};

}  // namespace Tenvar
