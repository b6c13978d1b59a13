// Making tweens. Each returns a handle (Tween.h) to a tween that the engine's TweenManager
// owns; it first moves on the next tween pass. Default ease OutQuad (punch and shake:
// Linear), game clock, one play, killed when complete.
//
// Value tweens read their start when they start (after the delay), so a tween made now of
// a value that changes before then starts from where the value is by then. By reference:
// the variable must outlive the tween (SetLink it to the object that holds the variable).
// Transform tweens link themselves to the transform's object: destroying the object kills
// them, and KillTweensOf(transform or object) finds them.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class Object;
class Transform;

template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
    std::is_same_v<T, Quat>;

namespace tween {

// A variable, to `end` over `duration` seconds. Colour is Vec4. Quaternions turn the short way.
template <TweenValue T>
Tween To(T& value, std::type_identity_t<T> end, float duration);
// Through a getter and a setter (a property of anything).
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(const T&)>> setter, T end,
         float duration);

// --- Transforms -------------------------------------------------------------------
Tween Move(Transform* t, const Vec3& worldEnd, float duration);
Tween LocalMove(Transform* t, const Vec3& localEnd, float duration);
// To a rotation, the short way.
Tween Rotate(Transform* t, const Quat& worldEnd, float duration);
Tween LocalRotate(Transform* t, const Quat& localEnd, float duration);
// To Euler angles in degrees; relative, it turns through the whole angle (a 360 spins once).
Tween Rotate(Transform* t, const Vec3& worldEulerEnd, float duration);
Tween LocalRotate(Transform* t, const Vec3& localEulerEnd, float duration);
Tween Scale(Transform* t, const Vec3& localEnd, float duration);
Tween Scale(Transform* t, float uniformEnd, float duration);

// Kicks the local value by `punch` and swings back to where it was, `vibrato` half-swings
// over the duration; elasticity 0..1 is how far it swings past its start (0: not at all).
Tween PunchPosition(Transform* t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween PunchRotation(Transform* t, const Vec3& punchDegrees, float duration, int vibrato = 10, float elasticity = 1.f);
Tween PunchScale(Transform* t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);

// Jitters the local value up to `strength` per axis, `vibrato` shakes per second, each
// shake turned up to `randomness` degrees away from straight back; fadeOut shrinks it to
// nothing by the end. It always ends where it started. Uses the shared Random.
Tween ShakePosition(Transform* t, float duration, const Vec3& strength, int vibrato = 10, float randomness = 90.f,
                    bool fadeOut = true);
Tween ShakeRotation(Transform* t, float duration, const Vec3& strengthDegrees, int vibrato = 10, float randomness = 90.f,
                    bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, const Vec3& strength, int vibrato = 10, float randomness = 90.f,
                 bool fadeOut = true);

Sequence MakeSequence();

// Kills the tweens made for `target` (a transform's tweens: the transform or its object,
// or anything given to SetLink). Returns how many.
int KillTweensOf(const Object* target, bool complete = false);
int KillAll(bool complete = false);

}  // namespace tween
}  // namespace eng
