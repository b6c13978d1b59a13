// The transform tweens of Tweens.h and the drivers only they use.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueDriver.h"

namespace eng::tween {
namespace {

// The local property a punch or shake offsets.
enum class Channel : uint8_t { LocalPosition, LocalRotation, LocalScale };

// Reads and writes one local channel of a transform, guarded by a handle.
class ChannelAccess {
 public:
  ChannelAccess(Transform* t, Channel c) : _transform(t), _guard(t), _channel(c) {}
  // Capture and SetOffset use the raw pointer unchecked, so a driver must test this first on every
  // call.
  bool Alive() const { return _guard.Get() != nullptr; }
  // Takes all three values whichever channel is in use. It must run before SetOffset, which would
  // otherwise offset the defaults below.
  void Capture() {
    _basePosition = _transform->GetLocalPosition();
    _baseRotation = _transform->GetLocalRotation();
    _baseScale = _transform->GetLocalScale();
  }
  // Offsets the captured value: a vector for position and scale, Euler degrees for rotation.
  void SetOffset(const Vec3& offset) const {
    // Writes base plus offset rather than adding to the current value, so offsets do not pile up
    // from frame to frame and a zero offset restores the captured value. Other writes to the same
    // channel during the tween are overwritten by the next call.
    switch (_channel) {
      case Channel::LocalPosition:
        _transform->SetLocalPosition(_basePosition + offset);
        break;
      case Channel::LocalRotation:
        // The offset is the right-hand factor, so it turns about the axes of the captured
        // rotation, not the parent's.
        _transform->SetLocalRotation(_baseRotation * EulerToQuat(offset));
        break;
      case Channel::LocalScale:
        _transform->SetLocalScale(_baseScale + offset);
        break;
    }
  }

 private:
  Transform* _transform;
  Handle<Transform> _guard;
  Channel _channel;
  Vec3 _basePosition{0.f};
  Quat _baseRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 _baseScale{1.f};
};

// Euler targets: absolute ones turn the short way; relative ones turn through the whole
// angle (so 360 about Y is one full spin, which a quaternion end could not say).
class EulerRotateDriver final : public TweenDriver {
 public:
  EulerRotateDriver(Transform* t, const Vec3& euler, bool local) : _transform(t), _guard(t), _euler(euler), _local(local) {}

  // Reads the start rotation now rather than in the constructor, so the turn begins from the pose
  // the object has when captured. False means the transform is gone.
  bool Capture(bool relative) override {
    if (!_guard.Get()) return false;
    _relative = relative;
    _start = _local ? _transform->GetLocalRotation() : _transform->GetRotation();
    _end = relative ? _start * EulerToQuat(_euler) : EulerToQuat(_euler);
    return true;
  }

  bool Apply(float eased, int loop) override {
    if (!_guard.Get()) return false;
    Quat q;
    if (_relative) {
      // Scales the angles before building the quaternion, which keeps whole turns. With 360 about
      // Y, eased 0.25 is a 90 degree turn; with 90 about Y, loop 2 at eased 0.5 stands at 225
      // degrees. An eased value outside 0 to 1 simply turns further or backwards.
      q = glm::normalize(_start * EulerToQuat(_euler * (eased + static_cast<float>(loop))));
    } else if (loop > 0) {
      // Loop n runs from base n to base n + 1, and the next loop starts from that same n + 1, so
      // successive loops join without a jump.
      q = tweenmath::Interpolate(tweenmath::LoopBase(_start, _end, loop), tweenmath::LoopBase(_start, _end, loop + 1), eased);
    } else {
      q = tweenmath::Interpolate(_start, _end, eased);
    }
    // Must write the same space that Capture read, or the start would be a rotation from the wrong
    // frame.
    if (_local)
      _transform->SetLocalRotation(q);
    else
      _transform->SetRotation(q);
    return true;
  }

 private:
  Transform* _transform;
  Handle<Transform> _guard;
  Vec3 _euler;
  bool _local;
  bool _relative = false;
  Quat _start{1.f, 0.f, 0.f, 0.f};
  Quat _end{1.f, 0.f, 0.f, 0.f};
};

// A kick that swings back and forth around the start, shrinking to nothing at the end.
class PunchDriver final : public TweenDriver {
 public:
  // At least one swing is kept, since a vibrato of 0 would make the wave zero throughout.
  PunchDriver(Transform* t, Channel c, const Vec3& punch, int vibrato, float elasticity)
      : _access(t, c), _punch(punch), _vibrato(std::max(1, vibrato)), _elasticity(Clamp01(elasticity)) {}

  // The relative flag is ignored: a punch is an offset from the captured value in either case.
  bool Capture(bool) override {
    if (!_access.Alive()) return false;
    _access.Capture();
    return true;
  }

  bool Apply(float eased, int) override {
    if (!_access.Alive()) return false;
    // An ease that overshoots 1 would make 1 - s negative and flip the kick, so progress is held
    // to 0 to 1.
    const float s = Clamp01(eased);
    // Vibrato counts half waves, alternately along the punch and against it. With vibrato 2 and
    // elasticity 0.5, s = 0.25 gives 0.75 of the punch and s = 0.75 gives -0.125 of it.
    float wave = std::sin(kPi * static_cast<float>(_vibrato) * s);
    // Elasticity scales just the swings against the punch; at 0 the object never goes past its
    // start on the far side.
    if (wave < 0.f) wave *= _elasticity;
    // The factor 1 - s reaches 0 at the end, which puts the object back on its captured value.
    _access.SetOffset(_punch * ((1.f - s) * wave));
    return true;
  }

 private:
  ChannelAccess _access;
  Vec3 _punch;
  int _vibrato;
  float _elasticity;
};

// A path of random offsets, each roughly opposite the last, back to zero at the end.
class ShakeDriver final : public TweenDriver {
 public:
  ShakeDriver(Transform* t, Channel c, float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut)
      : _access(t, c),
        _strength(strength),
        _shakes(std::max(1, static_cast<int>(std::ceil(std::max(0.f, duration) * static_cast<float>(std::max(1, vibrato)))))),
        _randomness(std::clamp(randomness, 0.f, 180.f)),
        _fadeOut(fadeOut) {}

  // Builds the whole path up front, so Apply only interpolates and the same progress gives the
  // same offset until the next Capture, which draws a new path.
  bool Capture(bool) override {
    if (!_access.Alive()) return false;
    _access.Capture();
    _points.clear();
    _points.reserve(static_cast<size_t>(_shakes) + 2);
    _points.push_back(Vec3(0.f));
    Vec3 dir = Random::OnUnitSphere();
    for (int k = 0; k < _shakes; ++k) {
      if (k > 0) {
        // The axis is perpendicular to dir, so the new direction lies exactly the turn angle away
        // from the opposite of the last one. Randomness 0 therefore swings back and forth on one
        // line. A random vector parallel to dir gives no axis, and the plain opposite is used.
        const Vec3 axis = SafeNormalize(glm::cross(dir, Random::OnUnitSphere()));
        const float turn = Random::Range(-_randomness, _randomness);
        dir = axis == Vec3(0.f) ? -dir : AngleAxis(turn, axis) * -dir;
      }
      // With 5 shakes the strengths are 1, 0.8, 0.6, 0.4 and 0.2; the closing zero point finishes
      // the fade.
      const float fade = _fadeOut ? 1.f - static_cast<float>(k) / static_cast<float>(_shakes) : 1.f;
      // Strength multiplies each component, so a zero in it keeps that axis still.
      _points.push_back(dir * _strength * fade);
    }
    _points.push_back(Vec3(0.f));
    return true;
  }

  bool Apply(float eased, int) override {
    if (!_access.Alive()) return false;
    const float u = Clamp01(eased) * static_cast<float>(_points.size() - 1);
    // At eased 1, u is the last index; capping i one below it keeps i + 1 inside the vector. With
    // 7 points, u = 6 gives i = 5 and a mix of 1, the closing zero. Capture must have filled the
    // points first.
    const size_t i = std::min(static_cast<size_t>(u), _points.size() - 2);
    _access.SetOffset(glm::mix(_points[i], _points[i + 1], u - static_cast<float>(i)));
    return true;
  }

 private:
  ChannelAccess _access;
  Vec3 _strength;
  int _shakes;
  float _randomness;
  bool _fadeOut;
  std::vector<Vec3> _points;
};

// Logs under the name of the public call and returns null when a tween cannot be made. The makers
// below call it before building a driver, because Make uses the transform and the engine without
// testing them.
TweenManager* ManagerFor(Transform* t, const char* what) {
  if (!t) {
    Log::Errorf("Tween", "{} with no transform", what);
    return nullptr;
  }
  if (!Engine::Exists()) {
    Log::Errorf("Tween", "{} with no engine running", what);
    return nullptr;
  }
  return &Engine::Get().GetSubsystem<TweenManager>();
}

// Every transform tween dies with the transform's object and groups under the transform.
Tween Make(Transform* t, std::unique_ptr<TweenDriver> driver, float duration) {
  Tween tw = Engine::Get().GetSubsystem<TweenManager>().Create(std::move(driver), duration, t);
  tw.SetLink(t->GetGameObject());
  return tw;
}

// Binds a getter and setter of Transform into the callables that ValueDriver takes. On failure the
// caller gets a default handle, so chained set-up calls still compile and run.
template <class Get, class Set>
Tween MakeVec3(Transform* t, const char* what, const Vec3& end, float duration, Get get, Set set) {
  if (!ManagerFor(t, what)) return {};
  auto driver =
      std::make_unique<ValueDriver<Vec3>>([t, get] { return (t->*get)(); }, [t, set](const Vec3& v) { (t->*set)(v); }, end, t);
  return Make(t, std::move(driver), duration);
}

// The quaternion twin of MakeVec3; an end given this way cannot ask for more than one turn, which
// is what MakeEuler is for.
template <class Get, class Set>
Tween MakeQuat(Transform* t, const char* what, const Quat& end, float duration, Get get, Set set) {
  if (!ManagerFor(t, what)) return {};
  auto driver = std::make_unique<ValueDriver<Quat>>([t, get] { return Quat((t->*get)()); },
                                                    [t, set](const Quat& q) { (t->*set)(q); }, end, t);
  return Make(t, std::move(driver), duration);
}

Tween MakeEuler(Transform* t, const char* what, const Vec3& euler, float duration, bool local) {
  if (!ManagerFor(t, what)) return {};
  return Make(t, std::make_unique<EulerRotateDriver>(t, euler, local), duration);
}

Tween MakePunch(Transform* t, const char* what, Channel c, const Vec3& punch, float duration, int vibrato, float elasticity) {
  if (!ManagerFor(t, what)) return {};
  // Linear progress keeps the swings evenly spaced, as the driver does its own fading. A later
  // SetEase by the caller replaces it.
  return Make(t, std::make_unique<PunchDriver>(t, c, punch, vibrato, elasticity), duration).SetEase(Ease::Linear);
}

Tween MakeShake(Transform* t, const char* what, Channel c, float duration, const Vec3& strength, int vibrato, float randomness,
                bool fadeOut) {
  if (!ManagerFor(t, what)) return {};
  // The duration goes in twice: the driver derives its number of shakes from it, the tween its
  // length.
  return Make(t, std::make_unique<ShakeDriver>(t, c, duration, strength, vibrato, randomness, fadeOut), duration)
      .SetEase(Ease::Linear);
}

}  // namespace

// Reads and writes in world space, so the end stays a world point even under a parent that moves;
// LocalMove travels with the parent.
Tween Move(Transform* t, const Vec3& worldEnd, float duration) {
  return MakeVec3(t, "Move", worldEnd, duration, &Transform::GetPosition, &Transform::SetPosition);
}

Tween LocalMove(Transform* t, const Vec3& localEnd, float duration) {
  return MakeVec3(t, "LocalMove", localEnd, duration, &Transform::GetLocalPosition, &Transform::SetLocalPosition);
}

Tween Rotate(Transform* t, const Quat& worldEnd, float duration) {
  return MakeQuat(t, "Rotate", worldEnd, duration, &Transform::GetRotation, &Transform::SetRotation);
}

Tween LocalRotate(Transform* t, const Quat& localEnd, float duration) {
  return MakeQuat(t, "LocalRotate", localEnd, duration, &Transform::GetLocalRotation, &Transform::SetLocalRotation);
}

// Shares its name with the quaternion version; the type of the end picks the overload, and the two
// differ when made relative, where this one keeps full spins.
Tween Rotate(Transform* t, const Vec3& worldEulerEnd, float duration) {
  return MakeEuler(t, "Rotate", worldEulerEnd, duration, false);
}

Tween LocalRotate(Transform* t, const Vec3& localEulerEnd, float duration) {
  return MakeEuler(t, "LocalRotate", localEulerEnd, duration, true);
}

// Works on local scale, and there is no world counterpart here.
Tween Scale(Transform* t, const Vec3& localEnd, float duration) {
  return MakeVec3(t, "Scale", localEnd, duration, &Transform::GetLocalScale, &Transform::SetLocalScale);
}

Tween Scale(Transform* t, float uniformEnd, float duration) { return Scale(t, Vec3(uniformEnd), duration); }

// The punch is in the parent's space, since it is added to the local position.
Tween PunchPosition(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
  return MakePunch(t, "PunchPosition", Channel::LocalPosition, punch, duration, vibrato, elasticity);
}

Tween PunchRotation(Transform* t, const Vec3& punchDegrees, float duration, int vibrato, float elasticity) {
  return MakePunch(t, "PunchRotation", Channel::LocalRotation, punchDegrees, duration, vibrato, elasticity);
}

Tween PunchScale(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
  return MakePunch(t, "PunchScale", Channel::LocalScale, punch, duration, vibrato, elasticity);
}

Tween ShakePosition(Transform* t, float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return MakeShake(t, "ShakePosition", Channel::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}

// The strength is in Euler degrees per axis, applied on top of the captured local rotation.
Tween ShakeRotation(Transform* t, float duration, const Vec3& strengthDegrees, int vibrato, float randomness, bool fadeOut) {
  return MakeShake(t, "ShakeRotation", Channel::LocalRotation, duration, strengthDegrees, vibrato, randomness, fadeOut);
}

Tween ShakeScale(Transform* t, float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return MakeShake(t, "ShakeScale", Channel::LocalScale, duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace eng::tween
