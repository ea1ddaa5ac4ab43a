#pragma once
// What gravity sources and the target ring know of the spacecraft: where it is.
#include "engine/math/Math.h"

namespace Tenvar {

class ISatellite {
public:
    virtual ~ISatellite() = default;
    /// The craft's world position.
    [[nodiscard]] virtual Rv::Vector3 Position() const = 0;

protected:
    ISatellite() = default;
    ISatellite(const ISatellite&) = default;
    ISatellite& operator=(const ISatellite&) = default;
};

}  // namespace Tenvar
