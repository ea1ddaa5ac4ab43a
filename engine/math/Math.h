#pragma once
// Engine maths on top of glm, with the conventions the game code assumes: left-handed, y up,
// +z forward, +x right (a positive rotation about +y turns right). Angles are in degrees unless a
// parameter name says radians. Euler angles are applied z, then x, then y.
// Every helper returns a finite result for zero vectors, zero lengths and zero durations.
#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Color.h"

namespace Rv {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
/// Unit rotation; `q * v` rotates a vector. glm's default constructor leaves it uninitialised, so
/// start from `QuaternionIdentity`.
using Quaternion = glm::quat;

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
/// Vectors shorter than this count as zero (no direction).
inline constexpr float NormalizeEpsilon = 1e-5f;

inline constexpr Vector3 Vector3Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3Right{1.0f, 0.0f, 0.0f};
inline constexpr Quaternion QuaternionIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Scalars

[[nodiscard]] constexpr float Clamp(float value, float min, float max) noexcept {
    return value < min ? min : (value > max ? max : value);
}
[[nodiscard]] constexpr int Clamp(int value, int min, int max) noexcept {
    return value < min ? min : (value > max ? max : value);
}
[[nodiscard]] constexpr float Clamp01(float value) noexcept {
    return Clamp(value, 0.0f, 1.0f);
}
[[nodiscard]] constexpr float LerpUnclamped(float a, float b, float t) noexcept {
    return a + (b - a) * t;
}
/// `t` is clamped to 0..1.
[[nodiscard]] constexpr float Lerp(float a, float b, float t) noexcept {
    return LerpUnclamped(a, b, Clamp01(t));
}
/// Where `value` lies between `a` and `b`, clamped to 0..1; 0 when `a` equals `b`.
[[nodiscard]] constexpr float InverseLerp(float a, float b, float value) noexcept {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
/// Wraps `t` into 0..length (length excluded); 0 when `length` is 0 or less.
[[nodiscard]] float Repeat(float t, float length) noexcept;
/// Goes 0..length and back as `t` grows; 0 when `length` is 0 or less.
[[nodiscard]] float PingPong(float t, float length) noexcept;
/// Shortest signed difference from `current` to `target`, in -180..180 degrees.
[[nodiscard]] float DeltaAngle(float current, float target) noexcept;
/// Steps from `current` towards `target` by at most `maxDelta`, never past it.
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta) noexcept;
/// Equal up to a small relative tolerance (for values near 0, a few float epsilons).
[[nodiscard]] bool Approximately(float a, float b) noexcept;

/// Critically damped spring from `current` towards `target`, reaching it in roughly `smoothTime`
/// seconds. `velocity` is the caller's state between calls (start it at 0). Moves at most
/// `maxSpeed` units per second (pass `Infinity` for no limit) and never overshoots `target`.
/// A `deltaTime` of 0 or less changes nothing.
[[nodiscard]] float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                               float deltaTime) noexcept;
/// `SmoothDamp` for angles in degrees, taking the shortest way round; the result is not wrapped.
[[nodiscard]] float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                    float maxSpeed, float deltaTime) noexcept;

// Vectors

/// Unit vector of `v`, or zero when `v` is shorter than `NormalizeEpsilon`.
[[nodiscard]] Vector3 SafeNormalize(const Vector3& v) noexcept;
[[nodiscard]] Vector2 SafeNormalize(const Vector2& v) noexcept;
/// Unsigned angle in 0..180 degrees; 0 when either vector is (near) zero.
[[nodiscard]] float Angle(const Vector3& from, const Vector3& to) noexcept;
/// `Angle(from, to)`, positive when dot(axis, cross(from, to)) >= 0 (a right turn about up), else negative.
[[nodiscard]] float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) noexcept;
[[nodiscard]] Vector2 Lerp(const Vector2& a, const Vector2& b, float t) noexcept;
[[nodiscard]] Vector3 Lerp(const Vector3& a, const Vector3& b, float t) noexcept;
[[nodiscard]] Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) noexcept;
/// Steps from `current` towards `target` by at most `maxDistanceDelta`, never past it.
[[nodiscard]] Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                                  float maxDistanceDelta) noexcept;
/// Turns `current` towards `target` by at most `maxRadiansDelta` and moves its length towards the
/// target's by at most `maxMagnitudeDelta`.
[[nodiscard]] Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                    float maxMagnitudeDelta) noexcept;
/// Vector form of `SmoothDamp`: the same spring, speed limit and overshoot rule along the line to `target`.
[[nodiscard]] Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                                 float smoothTime, float maxSpeed, float deltaTime) noexcept;
/// `v` without its component along `planeNormal`; `v` itself when the normal is zero.
[[nodiscard]] Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) noexcept;
/// The component of `v` along `onNormal`; zero when `onNormal` is zero.
[[nodiscard]] Vector3 Project(const Vector3& v, const Vector3& onNormal) noexcept;
/// Mirrors `direction` off the plane with unit normal `normal`.
[[nodiscard]] Vector3 Reflect(const Vector3& direction, const Vector3& normal) noexcept;

// Rotations

/// Rotation by `degrees` about `axis` (need not be unit); identity for a zero axis.
[[nodiscard]] Quaternion AngleAxis(float degrees, const Vector3& axis) noexcept;
/// Applies z, then x, then y (q = qy * qx * qz), each in degrees.
[[nodiscard]] Quaternion Euler(float x, float y, float z) noexcept;
[[nodiscard]] Quaternion Euler(const Vector3& degrees) noexcept;
/// The Euler angles of `q` (inverse of `Euler`), each in 0..360.
[[nodiscard]] Vector3 EulerAngles(const Quaternion& q) noexcept;
/// Rotation turning +z to `forward` with +y as close to `up` as possible. Identity for a zero
/// `forward`; when `forward` is parallel to `up`, the shortest turn from +z to `forward`.
[[nodiscard]] Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3Up) noexcept;
/// Shortest rotation turning the direction `from` to the direction `to`; identity for zero vectors.
[[nodiscard]] Quaternion FromToRotation(const Vector3& from, const Vector3& to) noexcept;
/// Angle in degrees (0..180) of the rotation from `a` to `b`.
[[nodiscard]] float Angle(const Quaternion& a, const Quaternion& b) noexcept;
/// Turns `from` towards `to` by at most `maxDegreesDelta`, never past it.
[[nodiscard]] Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                       float maxDegreesDelta) noexcept;
/// Shortest-path spherical interpolation; `t` is clamped to 0..1.
[[nodiscard]] Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) noexcept;
[[nodiscard]] Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) noexcept;
/// Inverse rotation; identity for a zero quaternion.
[[nodiscard]] Quaternion Inverse(const Quaternion& q) noexcept;

}  // namespace Rv
