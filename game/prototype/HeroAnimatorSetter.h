// HeroAnimatorSetter: drives the hero's animator from the body's velocity (damped blend
// values, the crouch-hold blend) and plays the aim, fire and reload parameters.
// AnimatorHashes are the parameter identifiers, shared with the prototype's enemies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class Animator;
}

namespace game::proto {

struct HeroConfig;
struct MoverConfig;

struct AnimatorHashes {
  static const int MoveSpeed, MoveSpeedBlend, ForwardSpeed, SideSpeed, SideRunDirection, CrouchWalkWeight, ReloadSpeed,
      CrouchingHold, Idle, Aim, AimSit, AimStand, AimCrouch, Crouching, ReloadTrigger, FireTrigger, DeadTrigger, DeathID;
  static constexpr const char* AimLayer = "Aim Layer";
};

class HeroAnimatorSetter final : public eng::Component, public eng::IInjectable {
 public:
  HeroAnimatorSetter() = default;
  HeroAnimatorSetter(const HeroAnimatorSetter& o) : eng::Component(o), _animator(o._animator) {}

  void Describe(eng::Fields& f) override;
  // Needs HeroConfig, MoverConfig.
  void Inject(eng::Injector& in) override;
  void SetConfigs(const HeroConfig& hero, const MoverConfig& mover);
  void OnCreate() override;

  void SetVelocity(const eng::Vec3& velocity, float deltaTime);
  void EnableAim();
  void EnableMoveOrIdle();
  void Fire();
  void Reload();
  void EnableCrouch();

  float ForwardValue() const { return _currentForwardValue; }
  float CommonValue() const { return _currentCommonValue; }
  bool IsCrouchHolding() const { return _isCrouchHolding; }

 private:
  void BlendCrouchHold(float from, float to);

  eng::Handle<eng::Animator> _animator;
  const HeroConfig* _heroConfig = nullptr;
  const MoverConfig* _moverConfig = nullptr;
  float _currentForwardValue = 0.f;
  float _currentCommonValue = 0.f;
  float _velocity = 0.f;
  eng::Tween _crouchingHoldTween;
  eng::Tween _crouchingHoldRoutine;
  bool _isCrouchHolding = false;
  float _crouchingHold = 0.f;
};

}  // namespace game::proto
