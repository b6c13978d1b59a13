/*
 * Scalar, angle, vector and rotation helpers, all free functions without shared state; the one
 * thing carried between calls is the velocity that the spring functions read and write through the
 * caller's reference. The larger helpers rest on a few small ones: Clamp01 bounds interpolation,
 * NormalizeAngle supplies the short way round for the angle functions, and SafeNormalize turns
 * degenerate directions into zero vectors that the rotation builders test for. Angles enter and
 * leave in degrees and become radians only around trigonometric calls.
 */
#include "engine/math/Math.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Also works for a reversed range: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. The equality test
// keeps the division from being by zero.
float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.f;
  return Clamp01((v - a) / (b - a));
}

float Remap(float v, float inMin, float inMax, float outMin, float outMax) {
  return Lerp(outMin, outMax, InverseLerp(inMin, inMax, v));
}

// Returns target itself on the last step, so repeated calls settle exactly. A negative maxDelta
// moves away from the target.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

int Mod(int value, int divisor) {
  if (divisor == 0) return 0;
  // The % operator truncates towards zero, so r takes the sign of value; adding the divisor once
  // corrects it. Mod(1, -20) has r = 1 and gives -19.
  const int r = value % divisor;
  return (r != 0 && ((r < 0) != (divisor < 0))) ? r + divisor : r;
}

float Repeat(float t, float length) {
  if (length <= 0.f) return 0.f;
  // floor rounds down for negative t as well: Repeat(-1, 5) is -1 + 5 = 4. The clamp catches
  // rounding that lands just outside the range.
  return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
  // One full period is there and back. PingPong(7, 5) repeats to 7 within 10, then gives 5 - 2 =
  // 3.
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}

int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // default mode: half to even

bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, about 0.001 at 1000, and does not drop below
  // 8e-6, so values around zero can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.f);
}

float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

float NormalizeAngle(float degrees) {
  float a = std::fmod(degrees, 360.f);
  // fmod keeps the sign and leaves a magnitude below 360, so one correction is enough: 270 becomes
  // -90, and -180 becomes 180.
  if (a <= -180.f) a += 360.f;
  else if (a > 180.f) a -= 360.f;
  return a;
}

float DeltaAngle(float current, float target) { return NormalizeAngle(target - current); }

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at current + delta rather than target to take the short way: from 350 to 10 with a step
  // of 5, delta is 20 and the result is 355. The result is not folded.
  return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (deltaTime <= 0.f) return current;
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // A rational approximation of e^-x, the decay of the spring over this step.
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance the spring sees is what limits its speed; target is then moved to match
  // the shortened distance.
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the original target.
  if ((originalTarget - current > 0.f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // Moves the target to the equivalent angle nearest current, so 170 towards -170 runs to 190. The
  // result may therefore lie beyond 180.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (deltaTime <= 0.f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  const Vec3 originalTarget = target;
  // Clamps the length rather than single components, which keeps the direction of travel.
  change = ClampMagnitude(change, maxSpeed * smoothTime);
  const Vec3 clampedTarget = current - change;
  const Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  Vec3 output = clampedTarget + (change + temp) * exp;
  // A positive dot product means the output has gone past the target along the line of travel.
  if (glm::dot(originalTarget - current, output - originalTarget) > 0.f) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

Vec3 SafeNormalize(const Vec3& v) {
  const float len = glm::length(v);
  // A NaN length fails this comparison too and gives zero.
  return len > 1e-5f ? v / len : Vec3(0.f);
}

Vec2 SafeNormalize(const Vec2& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec2(0.f);
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  // With a negative maxDistance the first test fails even at the target, so the zero test is what
  // prevents a division by zero there.
  if (len <= maxDistance || len == 0.f) return target;
  return current + d / len * maxDistance;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  const float len = glm::length(v);
  if (len > maxLength && len > 0.f) return v / len * maxLength;
  return v;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
  // The normal need not be unit length; a zero normal leaves v unchanged.
  const Vec3 n = SafeNormalize(planeNormal);
  return v - n * glm::dot(v, n);
}

float Angle(const Vec3& from, const Vec3& to) {
  const Vec3 a = SafeNormalize(from), b = SafeNormalize(to);
  if (a == Vec3(0.f) || b == Vec3(0.f)) return 0.f;
  // Rounding can push the dot product of unit vectors slightly past 1, where acos would return
  // NaN.
  return std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f)) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axisDir) {
  const float unsignedAngle = Angle(from, to);
  // Positive when turning from -> to is a positive rotation about the axis (+Z to +X about +Y).
  const float s = glm::dot(axisDir, glm::cross(from, to));
  // Only the sign of s matters, not the axis length. Opposite directions have a zero cross product
  // and give +180.
  return s < 0.f ? -unsignedAngle : unsignedAngle;
}

// With X right, Y up, Z forward, a positive turn about +Y takes +Z towards +X (yaw right)
// and a positive turn about +X takes +Z towards -Y (pitch down): GLM's matrices as they are.
Quat AngleAxis(float degrees, const Vec3& a) {
  const Vec3 n = SafeNormalize(a);
  if (n == Vec3(0.f)) return Quat(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quat EulerToQuat(const Vec3& e) {
  // The product applies right to left: roll first, then pitch, then yaw. QuatToEuler depends on
  // this order.
  return AngleAxis(e.y, axis::Up) * AngleAxis(e.x, axis::Right) * AngleAxis(e.z, axis::Forward);
}

Vec3 QuatToEuler(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  // Rotation matrix columns give the rotated basis vectors.
  const glm::mat3 m = glm::mat3_cast(q);
  const Vec3 fwd = m * axis::Forward;
  const Vec3 up = m * axis::Up;
  const Vec3 right = m * axis::Right;
  // Pitch positive looks down: forward.y = -sin(pitch).
  const float sp = std::clamp(-fwd.y, -1.f, 1.f);
  const float pitch = std::asin(sp);
  float yaw, roll;
  // Both atan2 calls have a common factor of cos(pitch), which cancels out until it nears zero;
  // this limit is reached at about 89.7 degrees.
  if (std::fabs(sp) < 0.99999f) {
    yaw = std::atan2(fwd.x, fwd.z);
    roll = std::atan2(right.y, up.y);
  } else {
    // Gimbal lock: fold all turning into yaw.
    roll = 0.f;
    yaw = std::atan2(-right.z, right.x);
  }
  return {NormalizeAngle(pitch * kRad2Deg), NormalizeAngle(yaw * kRad2Deg), NormalizeAngle(roll * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = SafeNormalize(forward);
  if (f == Vec3(0.f)) return Quat(1, 0, 0, 0);
  Vec3 r = glm::cross(up, f);
  // An up vector that is zero or parallel to forward gives no right vector, so a world axis well
  // away from forward replaces it.
  if (glm::length(r) < 1e-5f) r = glm::cross(std::fabs(f.y) < 0.9f ? axis::Up : axis::Right, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = SafeNormalize(from), b = SafeNormalize(to);
  if (a == Vec3(0.f) || b == Vec3(0.f)) return Quat(1, 0, 0, 0);
  return glm::rotation(a, b);
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat Nlerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping b when the dot product is negative blends along the
  // shorter arc.
  const Quat bb = glm::dot(a, b) < 0.f ? -b : b;
  return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

float Angle(const Quat& a, const Quat& b) {
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  // The dot product gives the cosine of half the angle, hence the factor 2. Differences below
  // roughly 0.16 degrees count as exactly 0, which RotateTowards tests for before dividing.
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.f) return to;
  return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace eng
