// EnemyAnimatorSetter: drives an enemy's animator — the aim layer's weight (blended), one
// of the pose bools at a time, the walk blend values and the fire trigger. Without an
// animator of its own it drives the one of the enemy's shown skin.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/tween/Tween.h"
#include "game/prototype/CharacterTypes.h"

namespace eng {
class Animator;
}

namespace game::proto {

class Enemy;
struct MoverConfig;

class EnemyAnimatorSetter final : public eng::Component, public eng::IInjectable {
 public:
  EnemyAnimatorSetter() = default;
  EnemyAnimatorSetter(const EnemyAnimatorSetter& o) : eng::Component(o), _animator(o._animator), _enemy(o._enemy) {}

  void Describe(eng::Fields& f) override;
  // Needs MoverConfig.
  void Inject(eng::Injector& in) override;
  void SetConfig(const MoverConfig& mover) { _moverConfig = &mover; }
  void OnCreate() override;
  void OnStart() override;

  void SetMoveSpeed(float speed);
  void EnableMoveOrIdle();
  void EnableAimSit();
  void EnableAimStand();
  void EnableAimCrouch();
  void EnableCrouching();
  void SetRunningDirection(ERunningType type, float tweenDuration);
  void SetCrouchingWeight(ECrouchWalkType type);
  void Fire();
  void TweenAimLayer(float targetWeight, float duration, std::function<void()> onComplete = {});
  // Sets exactly that bool of the pose group; a hash outside the group changes nothing.
  void ToggleHashGroup(int hash);
  eng::Animator* Animator() const;

  float AimLayerWeight() const { return _currentAimLayerWeight; }
  int AimLayerIndex() const { return _aimLayerIndex; }

 private:
  eng::Handle<eng::Animator> _animator;
  eng::Handle<Enemy> _enemy;
  const MoverConfig* _moverConfig = nullptr;
  std::vector<int> _hashGroup;
  int _aimLayerIndex = -1;
  float _currentAimLayerWeight = 0.f;
  eng::Tween _aimWeightTween;
};

}  // namespace game::proto
