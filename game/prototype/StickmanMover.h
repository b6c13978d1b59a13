// StickmanMover: walks a physics body toward a wanted motion by limited accelerations in
// the body's own frame, turns it smoothly toward the direction to face, and keeps it
// upright (only yaw survives each step, even while disabled).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/math/Math.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

namespace game::proto {

struct MoverConfig;

class IMover {
 public:
  virtual ~IMover() = default;
  virtual void SetMotionVector(const eng::Vec3& v) = 0;
  virtual void SetTargetLookDir(const eng::Vec3& d) = 0;
  virtual eng::Transform* GetMoverTransform() const = 0;
  virtual eng::Vec3 Velocity() const = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
};

class StickmanMover final : public eng::Component, public IMover, public eng::IInjectable {
 public:
  StickmanMover() = default;
  StickmanMover(const StickmanMover& o)
      : eng::Component(o), _rigidbody(o._rigidbody), _debugMode(o._debugMode), _debugRotSmoothFast(o._debugRotSmoothFast),
        _debugRotSmoothSlow(o._debugRotSmoothSlow) {}

  void Describe(eng::Fields& f) override;
  // Needs MoverConfig.
  void Inject(eng::Injector& in) override;
  void SetConfig(const MoverConfig& config) { _moverConfig = &config; }
  void OnCreate() override;
  void OnFixedStep() override;

  void SetMotionVector(const eng::Vec3& v) override;
  void SetTargetLookDir(const eng::Vec3& d) override { _targetLookDir = d; }
  eng::Transform* GetMoverTransform() const override { return GetTransform(); }
  eng::Vec3 Velocity() const override;
  void Enable() override { _enabled = true; }
  void Disable() override { _enabled = false; }
  void HandleKill();

  const eng::Vec3& MotionVector() const { return _motionVector; }
  // The acceleration the move step asks for, in the body's frame (for tests and tools).
  static eng::Vec3 LimitedAcceleration(const eng::Vec3& localDelta, float dt, const MoverConfig& config);

 private:
  void Move(float dt);
  void Rotate(float dt);

  eng::Handle<eng::Rigidbody> _rigidbody;
  bool _debugMode = false;
  float _debugRotSmoothFast = 0.1f, _debugRotSmoothSlow = 0.3f;
  const MoverConfig* _moverConfig = nullptr;
  bool _enabled = true;
  eng::Vec3 _motionVector{0.f};
  eng::Vec3 _targetLookDir{0.f, 0.f, 1.f};
  float _rotationVelocity = 0.f;
  float _motionMagnitude = 0.f;
};

}  // namespace game::proto
