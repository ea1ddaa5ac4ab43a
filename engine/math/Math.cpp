/*
 * Scalar, vector and quaternion helpers for motion and orientation. Degenerate input such as a
 * near-zero axis or length gets a fixed fallback instead of a division by zero. Angles are in
 * degrees except in the vector RotateTowards, which takes radians, and orientation is left-handed
 * with +y up and +z forward. The damping functions keep their state in the caller's velocity,
 * which must be passed back in on each step.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cfloat>

namespace Rv {

namespace {

// Below this dot-product distance from 1 two unit quaternions count as the same rotation.
constexpr float QuaternionDotEpsilon = 1e-6f;

// Smallest smoothing time the spring accepts, so that its stiffness stays finite.
constexpr float MinSmoothTime = 1e-4f;

// Wraps degrees into [0, 360): Repeat alone can round a tiny negative angle up to exactly 360.
float WrapDegrees(float degrees) noexcept {
    const float wrapped = Repeat(degrees, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Any unit vector perpendicular to the unit vector `v`.
Vector3 AnyPerpendicular(const Vector3& v) noexcept {
    // Switches axis when v lies close to x, because the cross product of nearly parallel vectors
    // is too short to normalize reliably.
    const Vector3 candidate = std::abs(v.x) < 0.9f ? Vector3Right : Vector3Up;
    return glm::normalize(glm::cross(candidate, v));
}

// The spring step shared by the scalar and vector forms, applied to the offset from the target.
struct SpringFactors {
    float omega;
    float decay;
};

SpringFactors Spring(float smoothTime, float deltaTime) noexcept {
    // A smoothing time of 0.2 gives omega 10; with a 0.02 step x is 0.2 and decay about 0.819,
    // close to exp(-0.2).
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap, accurate approximation of exp(-x) for the x a frame produces.
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float Repeat(float t, float length) noexcept {
    // Written as a negation so that a NaN length is caught along with zero and negative ones.
    if (!(length > 0.0f)) return 0.0f;
    // Floor rather than truncation carries negative values up into range: Repeat(-30, 360) gives
    // 330. The clamp absorbs rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) noexcept {
    if (!(length > 0.0f)) return 0.0f;
    // One full cycle is twice the length, up and back: for length 3, t = 4 wraps to 4 and gives 3
    // - |4 - 3| = 2.
    const float wrapped = Repeat(t, length * 2.0f);
    return length - std::abs(wrapped - length);
}

float DeltaAngle(float current, float target) noexcept {
    float delta = Repeat(target - current, 360.0f);
    // Picks the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340, then -20. Exactly
    // half a turn stays +180.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) noexcept {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b) noexcept {
    // The tolerance grows with the larger magnitude, about 0.001 near 1000, while the epsilon term
    // keeps it from vanishing near zero.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), FLT_EPSILON * 8.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) noexcept {
    // A step of zero, as when time is paused, leaves the velocity as it was.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(MinSmoothTime, smoothTime);
    const auto [omega, decay] = Spring(smoothTime, deltaTime);

    // The speed limit is applied by pulling the target closer, not by clamping the velocity.
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    // With maxSpeed 5 and smoothTime 0.2 the spring sees an offset of at most 1, however far the
    // target is.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float reachable = current - change;

    // Computed from the old velocity, so it must come before the update below. From 0 towards 10
    // at rest, with omega 10 and step 0.02, temp is -2, the velocity becomes about 16.4 and the
    // output about 0.17.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = reachable + (change + temp) * decay;

    // Never step past the real target: land on it and stop.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) noexcept {
    // Aims at the target's nearest equivalent angle, so 350 to 10 runs towards 370. The result is
    // not wrapped back below 360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

Vector3 SafeNormalize(const Vector3& v) noexcept {
    const float length = glm::length(v);
    return length < NormalizeEpsilon ? Vector3Zero : v / length;
}

Vector2 SafeNormalize(const Vector2& v) noexcept {
    const float length = glm::length(v);
    return length < NormalizeEpsilon ? Vector2(0.0f, 0.0f) : v / length;
}

float Angle(const Vector3& from, const Vector3& to) noexcept {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < NormalizeEpsilon || toLength < NormalizeEpsilon) return 0.0f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    const float cosine = Clamp(glm::dot(from, to) / (fromLength * toLength), -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) noexcept {
    const float angle = Angle(from, to);
    // Forward to right about up is +90, the reverse -90. A zero dot product counts as positive.
    return glm::dot(axis, glm::cross(from, to)) >= 0.0f ? angle : -angle;
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) noexcept {
    return a + (b - a) * Clamp01(t);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) noexcept {
    return a + (b - a) * Clamp01(t);
}

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) noexcept {
    return a + (b - a) * t;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) noexcept {
    const Vector3 offset = target - current;
    const float distance = glm::length(offset);
    // The zero test matters when maxDistanceDelta is negative, since the first comparison then
    // fails and the division below would be by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + offset / distance * maxDistanceDelta;
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta) noexcept {
    const float currentLength = glm::length(current);
    const float targetLength = glm::length(target);
    // Without a direction on either side there is nothing to turn; only the length moves.
    if (currentLength < NormalizeEpsilon || targetLength < NormalizeEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 currentDir = current / currentLength;
    const Vector3 targetDir = target / targetLength;
    // Length and direction move independently, each with its own limit, and are recombined at the
    // return.
    const float length = MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    const float angle = std::acos(Clamp(glm::dot(currentDir, targetDir), -1.0f, 1.0f));
    if (angle <= maxRadiansDelta) return targetDir * length;

    Vector3 axis = glm::cross(currentDir, targetDir);
    // Exactly opposite vectors have no cross product to turn about, so any perpendicular axis
    // serves.
    axis = glm::length(axis) < NormalizeEpsilon ? AnyPerpendicular(currentDir) : glm::normalize(axis);
    return glm::angleAxis(maxRadiansDelta, axis) * currentDir * length;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) noexcept {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(MinSmoothTime, smoothTime);
    const auto [omega, decay] = Spring(smoothTime, deltaTime);

    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    Vector3 change = current - target;
    const float changeLength = glm::length(change);
    // Limits the offset's length rather than each component, so the motion keeps its direction.
    if (changeLength > maxChange) change = change / changeLength * maxChange;
    const Vector3 reachable = current - change;

    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = reachable + (change + temp) * decay;

    // A positive dot product means the output lies beyond the target as seen from the start.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vector3Zero;
    }
    return output;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) noexcept {
    const float lengthSquared = glm::dot(planeNormal, planeNormal);
    if (lengthSquared < FLT_EPSILON) return v;
    // Dividing by the squared length lets the normal have any length: (1, 2, 3) with normal (0, 2,
    // 0) gives (1, 0, 3). For a near-zero normal v comes back whole and Project gives zero, so the
    // two still sum to v.
    return v - planeNormal * (glm::dot(v, planeNormal) / lengthSquared);
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) noexcept {
    const float lengthSquared = glm::dot(onNormal, onNormal);
    if (lengthSquared < FLT_EPSILON) return Vector3Zero;
    return onNormal * (glm::dot(v, onNormal) / lengthSquared);
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) noexcept {
    // The normal must be unit length, as nothing here divides by it: (1, -1, 0) about (0, 1, 0)
    // gives (1, 1, 0).
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) noexcept {
    const Vector3 unit = SafeNormalize(axis);
    if (unit == Vector3Zero) return QuaternionIdentity;
    return glm::angleAxis(degrees * Deg2Rad, unit);
}

Quaternion Euler(float x, float y, float z) noexcept {
    // The rightmost factor acts first: z, then x, then y. EulerAngles undoes this same order, so
    // the two must change together.
    return AngleAxis(y, Vector3Up) * AngleAxis(x, Vector3Right) * AngleAxis(z, Vector3Forward);
}

Quaternion Euler(const Vector3& degrees) noexcept {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(const Quaternion& q) noexcept {
    // For R = Ry * Rx * Rz: row 1 is (cx sz, cx cz, -sx), column 2 is (sy cx, -sx, cy cx).
    // glm matrices index [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float cosX = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    // cosX is never negative, so x stays within 90 degrees of level before wrapping. Euler(100, 0,
    // 0) therefore reads back as (80, 180, 180), the same rotation.
    const float x = std::atan2(-m[2][1], cosX);
    float y = 0.0f;
    float z = 0.0f;
    if (cosX > 1e-4f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Pitched straight up or down: y and z turn about the same axis, so all of it goes to y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(x * Rad2Deg), WrapDegrees(y * Rad2Deg), WrapDegrees(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) noexcept {
    const Vector3 f = SafeNormalize(forward);
    if (f == Vector3Zero) return QuaternionIdentity;
    // Left-handed with +y up and +z forward: right = up x forward.
    const Vector3 right = SafeNormalize(glm::cross(up, f));
    // Forward runs along up, or up is zero, so no right vector exists; the shortest turn from +z
    // is used instead.
    if (right == Vector3Zero) return FromToRotation(Vector3Forward, f);
    const Vector3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) noexcept {
    const Vector3 a = SafeNormalize(from);
    const Vector3 b = SafeNormalize(to);
    if (a == Vector3Zero || b == Vector3Zero) return QuaternionIdentity;
    const float cosine = glm::dot(a, b);
    // Opposite directions: the half-angle form below degenerates, so turn half round any perpendicular.
    if (cosine < -1.0f + QuaternionDotEpsilon) return glm::angleAxis(Pi, AnyPerpendicular(a));
    const Vector3 axis = glm::cross(a, b);
    // Normalizing (1 + cos, cross) yields the half-angle quaternion without trigonometry: at 90
    // degrees it is 1 and a unit axis, scaled to cos 45 and sin 45.
    return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

float Angle(const Quaternion& a, const Quaternion& b) noexcept {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle, hence the doubling below.
    const float cosine = std::min(std::abs(glm::dot(a, b)), 1.0f);
    if (cosine > 1.0f - QuaternionDotEpsilon) return 0.0f;
    return std::acos(cosine) * 2.0f * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) noexcept {
    const float angle = Angle(from, to);
    // Avoids dividing by zero and lands exactly on the target; Angle reports 0 for gaps under
    // roughly 0.16 degrees.
    if (angle == 0.0f) return to;
    // Turns the step into a fraction of the whole: 30 of 90 degrees gives t = 1/3.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) noexcept {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) noexcept {
    // glm's slerp takes the shorter arc. Values of t outside 0..1 extrapolate along it.
    return glm::normalize(glm::slerp(a, b, t));
}

Quaternion Inverse(const Quaternion& q) noexcept {
    if (glm::dot(q, q) < FLT_EPSILON) return QuaternionIdentity;
    // Divides by the squared length, so q need not be unit, but a near-zero one has to be caught
    // above.
    return glm::inverse(q);
}

}  // namespace Rv
