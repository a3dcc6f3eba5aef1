/*
 * Scalar, angle, vector, rotation and matrix helpers built on glm, free of state, so results
 * depend on the arguments alone. Later functions lean on the early ones: angle differences go
 * through Repeat, interpolations through Clamp01, and rotations through Normalized. Degenerate
 * input such as a near-zero vector mostly gets a fixed fallback instead of a division by zero.
 * Euler, EulerAngles and LookRotation share one axis convention and must change together.
 */
#include "engine/math/Math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine::math {

int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
float Round(float value) { return std::nearbyint(value); }
int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works with a above b too: (20, 10, 15) gives -5 / -10 = 0.5. An empty range yields 0 instead of
// dividing by zero.
float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

float MoveTowards(float current, float target, float maxDelta) {
    // Testing the gap first makes the final step land exactly on target, with no overshoot.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The weight 3t² - 2t³ has zero slope at both ends: from 0 to 10 at t = 0.25 it is 0.15625,
    // giving 1.5625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    // The tolerance is absolute (8e-6) for small values and relative once a magnitude passes 8;
    // around 1000 it is 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), epsilon * 8.0f);
}

// Floor, unlike truncation, wraps negatives upwards: (-30, 360) gives -30 + 360 = 330. The clamp
// absorbs rounding at the ends; length must be positive.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds a double-length cycle about its middle: t = 7 with length 5 gives 5 - |7 - 5| = 3.
    return length - std::fabs(t - length);
}
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // The upper half of the turn becomes negative: 10 to 350 is 340, hence -20. Exactly 180 stays
    // positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta, not target, so the step takes the short way round: 350 towards 10
    // by 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    const float cosine = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    // Positive when the turn follows axis: Forward to Right about Up gives +90. Opposite vectors
    // have a zero cross product, and Sign(0) makes that +180.
    const float sign = Sign(glm::dot(axis, glm::cross(from, to)));
    return unsignedAngle * sign;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

Vector3 Normalized(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3(0.0f);
}

Vector2 Normalized(const Vector2& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector2(0.0f);
}

float Magnitude(const Vector3& v) { return glm::length(v); }
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0.0f ? v / length * maxLength : v;
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    // Correct only for a unit normal; ProjectOnPlane divides by the squared length and so accepts
    // any non-zero one.
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float squared = glm::dot(planeNormal, planeNormal);
    if (squared < 1e-15f) return v;
    return v - planeNormal * glm::dot(v, planeNormal) / squared;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) { return glm::angleAxis(degrees * deg2Rad, Normalized(axis)); }

// The rightmost factor acts first. EulerAngles inverts exactly this order.
Quaternion Euler(float x, float y, float z) { return AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward); }

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of R = Ry * Rx * Rz: read the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 cos x vanishes and y and z turn about the same axis, so z is fixed at 0 and
        // y carries the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float degrees = radians * rad2Deg;
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0.0f) degrees += 360.0f;
        // Values a hair under a full turn become 0, so noise around zero doesn't flip between 0
        // and 359.9999.
        if (degrees >= 360.0f - 1e-4f) degrees = 0.0f;
        return degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalized(forward);
    // Normalized returns length 1 or 0, so 0.5 merely separates the two.
    if (glm::dot(f, f) < 0.5f) return Identity();
    Vector3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-10f) {
        // forward parallel to up: pick any perpendicular right
        right = std::fabs(f.y) < 0.9f ? glm::cross(Up, f) : glm::cross(Forward, f);
    }
    right = glm::normalize(right);
    // This cross order makes right, u, f a proper rotation without mirroring, as quat_cast needs.
    const Vector3 u = glm::cross(f, right);
    glm::mat3 m;
    m[0] = right;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; acos gives half the angle.
    // Differences below about 0.16 degrees count as 0, which makes RotateTowards snap to its goal.
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    return glm::rotation(Normalized(from), Normalized(to));
}

// Not wrapped: (0, 1) gives 0, (1, 0) gives 90, and (-1, -1) gives 225 rather than -135.
float YawOf(float x, float z) { return 90.0f - std::atan2(z, x) * rad2Deg; }

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = glm::mat4_cast(rotation);
    // Scaling the columns equals rotation * scale, so scale acts first, along the local axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

// w = 1 applies the translation, and w = 0 below leaves it out. There is no perspective divide, so
// m should be affine.
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point) { return Vector3(m * glm::vec4(point, 1.0f)); }
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& vector) { return Vector3(m * glm::vec4(vector, 0.0f)); }

}  // namespace engine::math
