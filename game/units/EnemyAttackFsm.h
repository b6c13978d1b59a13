// EnemyAttackFsm: a second of aiming, then bursts at the target while turning towards it.
// A burst picks its shot count and whether it is aimed to miss (always, at a target other
// than the hero); the next burst starts Cooldown_Squirt after this one started and cuts
// it short if shots are left. Nothing is fired while a hit's shoot ban holds, after the
// level is won, or, for a soldier with rotation limits, while the turn from its start
// heading is at the limit. All timing is game time.
#pragma once

#include <cmath>

#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/units/EnemyAttackFsmBase.h"
#include "game/util/Timer.h"

namespace eng {
class Transform;
}

namespace game {

class AgentState;
class BanditAi;
class IBanditAnimator;
class IEnemyWeapons;
class IHeroFacade;
class LevelState;
struct AgentConfig;
struct EnemyWeaponConfig;

class EnemyAttackFsm : public EnemyAttackFsmBase, public eng::IInitializable {
 public:
  void Inject(eng::Injector& in);
  // Remembers the start heading.
  void Initialize() override;

  // A target other than the hero (null: the hero again). Bursts at it always miss.
  void OverrideTarget(eng::Transform* target);
  eng::Transform* Target() const;
  int ShotsLeft() const { return _shots; }
  bool BurstToMiss() const { return _toMiss; }

 protected:
  void StateTransitions() override;
  void StateTick() override;
  void OnEnter() override;

 private:
  void RotateToTarget();
  bool MayFire() const;
  void Aim();
  void Fire();

  AgentState* _agentState = nullptr;
  IEnemyWeapons* _weapons = nullptr;
  IBanditAnimator* _banditAnimator = nullptr;
  LevelState* _levelState = nullptr;
  eng::Transform* _transform = nullptr;
  BanditAi* _banditAi = nullptr;
  const AgentConfig* _agentConfig = nullptr;
  const EnemyWeaponConfig* _enemyWeaponConfig = nullptr;
  IHeroFacade* _heroFacade = nullptr;
  Timer _aimTimer;
  Timer _cooldown_1shot;
  Timer _cooldown_Squirt;
  eng::Handle<eng::Transform> _targetOverride;
  float _rotationVelocity = 0.f;
  // The last heading read and written: a soldier holding his heading needs neither
  // conversion again (compared bit for bit, so the results are the conversions' own).
  eng::Quat _headingRead{NAN, NAN, NAN, NAN};
  float _headingReadYaw = 0.f;
  float _headingWrittenYaw = NAN;
  eng::Quat _headingWritten{1.f, 0.f, 0.f, 0.f};
  int _shots = 0;
  float _startEulerY = 0.f;
  bool _toMiss = false;
};

}  // namespace game
