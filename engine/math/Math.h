// Math vocabulary of the engine: GLM aliases and the small helpers every system uses.
// Angles are degrees in every API here; Euler order is yaw(y) * pitch(x) * roll(z).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // linear RGBA, 0..1

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

namespace axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
}  // namespace axis

// --- Scalars -----------------------------------------------------------------
float Clamp01(float v);
// Linear interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where v lies between a and b, clamped to [0, 1]; an empty range gives 0.
float InverseLerp(float a, float b, float v);
// Maps v from [inMin, inMax] onto [outMin, outMax], clamped.
float Remap(float v, float inMin, float inMax, float outMin, float outMax);
float MoveTowards(float current, float target, float maxDelta);
// Modulo whose result has the sign of the divisor: Mod(-1, 20) == 19. Mod(x, 0) == 0.
int Mod(int value, int divisor);
float Repeat(float t, float length);
float PingPong(float t, float length);
// Rounds half to even, as banker's rounding: 2.5 -> 2, 3.5 -> 4.
int RoundToInt(float v);
bool Approximately(float a, float b);
float Sign(float v);  // 1 for v >= 0, else -1

// --- Angles (degrees) --------------------------------------------------------
// Folds an angle to (-180, 180].
float NormalizeAngle(float degrees);
// Signed shortest difference target - current, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

// Critically damped spring towards target. velocity is the caller's state;
// maxSpeed caps the speed (infinity for none); deltaTime 0 leaves things unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);

// --- Vectors -----------------------------------------------------------------
// Normalised copy; a zero (or nearly zero) vector gives zero, never NaN.
Vec3 SafeNormalize(const Vec3& v);
Vec2 SafeNormalize(const Vec2& v);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
// Unsigned angle between two directions in degrees (0 if either is zero).
float Angle(const Vec3& from, const Vec3& to);
// Angle from -> to around axis, signed by the axis (left-handed: positive turns right about +Y).
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

// --- Rotations ---------------------------------------------------------------
// Euler angles (x pitch, y yaw, z roll) to a rotation: q = yaw(y) * pitch(x) * roll(z).
Quat EulerToQuat(const Vec3& eulerDegrees);
// The inverse of EulerToQuat; each angle folded to (-180, 180].
Vec3 QuatToEuler(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = axis::Up);
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped
Quat Nlerp(const Quat& a, const Quat& b, float t);  // normalised lerp along the short arc
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);  // degrees between two rotations

Color Lerp(const Color& a, const Color& b, float t);

}  // namespace eng
