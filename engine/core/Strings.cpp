#include "engine/core/Strings.h"

#include <charconv>
#include <cmath>

namespace Rv {

std::string FloatText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Printed at float precision: values come from floats, and "0.1" reads better than its double.
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    return std::string(buf, res.ptr);
}

namespace detail {
void AppendFloat(std::string& out, double v) { out.append(FloatText(v)); }
}  // namespace detail

}  // namespace Rv
