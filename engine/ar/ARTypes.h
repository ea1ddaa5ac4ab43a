#pragma once
// Shared vocabulary of the AR stand-in: what a raycast may hit, tracking and session states, and
// the hit record raycasts fill.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/math/Math.h"

namespace Rv {

/// Kinds of trackables a raycast may report, as flags.
enum class TrackableType : uint32_t {
    None = 0,
    PlaneWithinPolygon = 1 << 0,  ///< inside the detected boundary polygon
    PlaneWithinBounds = 1 << 1,   ///< inside the rectangle around the boundary
    PlaneWithinInfinity = 1 << 2, ///< anywhere on the plane's infinite extension
    FeaturePoint = 1 << 3,
    Planes = PlaneWithinPolygon | PlaneWithinBounds | PlaneWithinInfinity,
    All = Planes | FeaturePoint,
};

[[nodiscard]] constexpr TrackableType operator|(TrackableType a, TrackableType b) noexcept {
    return static_cast<TrackableType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
[[nodiscard]] constexpr bool HasAny(TrackableType set, TrackableType flags) noexcept {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}
std::string_view EnumName(TrackableType t) noexcept;

/// How well the device knows its own pose.
enum class TrackingState : uint8_t { None, Limited, Tracking };
std::string_view EnumName(TrackingState s) noexcept;

/// The session as the app sees it: off, starting (no pose yet), or tracking.
enum class ARSessionState : uint8_t { None, Initializing, Tracking };
std::string_view EnumName(ARSessionState s) noexcept;

enum class PlaneAlignment : uint8_t { None, HorizontalUp, HorizontalDown, Vertical };
std::string_view EnumName(PlaneAlignment a) noexcept;

using TrackableId = uint64_t;

/// Every component is a finite number (poses from outside are checked before they reach a transform).
[[nodiscard]] inline bool IsFinite(const Vector2& v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y); }
[[nodiscard]] inline bool IsFinite(const Vector3& v) noexcept {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
[[nodiscard]] inline bool IsFinite(const Quaternion& q) noexcept {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// One raycast hit, in world space.
struct ARRaycastHit {
    Vector3 position{0.0f};
    Quaternion rotation = QuaternionIdentity;
    float distance = 0.0f;  ///< from the ray's origin, world units
    TrackableType hitType = TrackableType::None;
    TrackableId trackableId = 0;
};

}  // namespace Rv
