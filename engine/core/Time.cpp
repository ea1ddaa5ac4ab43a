/*
 * Holds the one clock state of the process and the guard on its scale.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace Rv {

TimeState Time::s;

void Time::SetTimeScale(float scale) noexcept {
    s.timeScale = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f;
}

}  // namespace Rv
