#pragma once
// Vector maths for the game: glm types plus the helpers game code needs.
// World axes: x right, y up, z forward (top-down view looks down -y with z pointing up the screen).
// A positive yaw turns forward (0,0,1) towards right (1,0,0). Angles in the helpers are degrees unless named Rad.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// Linear RGBA in [0,1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    [[nodiscard]] glm::vec4 ToVec4() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float pi = 3.14159265358979323846f;
inline constexpr float deg2Rad = pi / 180.0f;
inline constexpr float rad2Deg = 180.0f / pi;
inline constexpr float epsilon = 1e-6f;

inline const Vector3 Forward{0, 0, 1};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Right{1, 0, 0};

// Rounding to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
[[nodiscard]] int RoundToInt(float value);
[[nodiscard]] float Round(float value);
[[nodiscard]] int FloorToInt(float value);
[[nodiscard]] int CeilToInt(float value);

[[nodiscard]] float Clamp(float value, float min, float max);
[[nodiscard]] int Clamp(int value, int min, int max);
[[nodiscard]] float Clamp01(float value);
[[nodiscard]] float Lerp(float a, float b, float t);  // t clamped to [0,1]
[[nodiscard]] float LerpUnclamped(float a, float b, float t);
[[nodiscard]] float InverseLerp(float a, float b, float value);
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
[[nodiscard]] float SmoothStep(float from, float to, float t);
[[nodiscard]] bool Approximately(float a, float b);
[[nodiscard]] float Repeat(float t, float length);
[[nodiscard]] float PingPong(float t, float length);
[[nodiscard]] float Sign(float value);  // 1 for value >= 0, else -1

// Angles in degrees.
[[nodiscard]] float DeltaAngle(float current, float target);  // shortest signed difference in (-180, 180]
[[nodiscard]] float LerpAngle(float a, float b, float t);
[[nodiscard]] float MoveTowardsAngle(float current, float target, float maxDelta);
[[nodiscard]] float Angle(const Vector3& from, const Vector3& to);  // unsigned, [0, 180]
[[nodiscard]] float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

// Vectors.
[[nodiscard]] Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
[[nodiscard]] Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
[[nodiscard]] Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
[[nodiscard]] Vector3 Normalized(const Vector3& v);  // zero for a (near) zero vector
[[nodiscard]] Vector2 Normalized(const Vector2& v);
[[nodiscard]] float Magnitude(const Vector3& v);
[[nodiscard]] float Distance(const Vector3& a, const Vector3& b);
[[nodiscard]] Vector3 ClampMagnitude(const Vector3& v, float maxLength);
[[nodiscard]] Vector3 Reflect(const Vector3& direction, const Vector3& normal);
[[nodiscard]] Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);

// Rotations. Euler angles in degrees, applied z, then x, then y.
[[nodiscard]] Quaternion Euler(float x, float y, float z);
[[nodiscard]] Quaternion Euler(const Vector3& degrees);
[[nodiscard]] Vector3 EulerAngles(const Quaternion& q);  // each in [0, 360)
[[nodiscard]] Quaternion AngleAxis(float degrees, const Vector3& axis);
[[nodiscard]] Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);  // identity for zero forward
[[nodiscard]] Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
[[nodiscard]] Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
[[nodiscard]] float Angle(const Quaternion& a, const Quaternion& b);
[[nodiscard]] Quaternion FromToRotation(const Vector3& from, const Vector3& to);
[[nodiscard]] inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

// Yaw in degrees of a ground direction (x, z): 90 - atan2(z, x).
[[nodiscard]] float YawOf(float x, float z);

// Matrices.
[[nodiscard]] Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
[[nodiscard]] Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point);
[[nodiscard]] Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& vector);

}  // namespace math
}  // namespace engine
