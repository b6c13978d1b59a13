/*
 * Runs a soldier's attack from aiming to firing, turning him towards the target in each state but
 * None. StateTransitions moves Aim on to Fire when the aim timer is ready; StateTick then starts
 * bursts and spends their shots through two cooldowns. Aim fills _shots and _toMiss for a burst,
 * and Fire uses up one shot per call. Inject must come before Initialize, which stores the heading
 * that the rotation limit is measured from.
 */
#include "game/units/EnemyAttackFsm.h"

#include <cmath>
#include <cstring>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/config/AgentConfig.h"
#include "game/config/EnemyWeaponConfig.h"
#include "game/gameplay/IHeroGunSkin.h"
#include "game/gameplay/IWeapon.h"
#include "game/gameplay/LevelState.h"
#include "game/units/AgentState.h"
#include "game/units/BanditAi.h"
#include "game/units/IBanditAnimator.h"
#include "game/units/IEnemyWeapons.h"
#include "game/util/Utils.h"

namespace game {

namespace {
constexpr float kAimSeconds = 1.f;
constexpr float kMaxTurnSpeed = 10000.f;  // degrees per second

// Compares raw bytes, so a NaN equals an identical NaN, and 0 and -0 differ, unlike with ==.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void EnemyAttackFsm::Inject(eng::Injector& in) {
  _navMeshAgent = in.TryGet<eng::NavMeshAgent>();
  _agentState = in.Get<AgentState>();
  _weapons = in.TryGet<IEnemyWeapons>();
  _banditAnimator = in.TryGet<IBanditAnimator>();
  _levelState = in.Get<LevelState>();
  _transform = in.Get<eng::Transform>();
  _banditAi = in.Get<BanditAi>();
  _agentConfig = in.Get<AgentConfig>();
  _enemyWeaponConfig = in.Get<EnemyWeaponConfig>();
  _heroFacade = in.TryGet<IHeroFacade>();
}

// A local angle, because MayFire measures the turn against the local angle as well.
void EnemyAttackFsm::Initialize() { _startEulerY = _transform->GetLocalEulerAngles().y; }

void EnemyAttackFsm::OverrideTarget(eng::Transform* target) { _targetOverride = target; }

eng::Transform* EnemyAttackFsm::Target() const {
  if (eng::Transform* t = _targetOverride.Get()) return t;
  return _heroFacade ? _heroFacade->TargetForEnemies() : nullptr;
}

void EnemyAttackFsm::OnEnter() {
  if (State().Value() != EEnemyAttackState::Aim) return;
  _agentState->IsAiming.SetValue(true);
  _aimTimer.Set(kAimSeconds);
}

void EnemyAttackFsm::StateTransitions() {
  if (State().Value() == EEnemyAttackState::Aim && _aimTimer.IsReady()) Enter(EEnemyAttackState::Fire, true);
}

void EnemyAttackFsm::StateTick() {
  const EEnemyAttackState state = State().Value();
  if (state == EEnemyAttackState::None) return;
  RotateToTarget();
  if (state != EEnemyAttackState::Fire || !MayFire()) return;
  // Aim comes first so that a new burst can fire its first shot in the same tick. A ban returns
  // above without touching shots or timers, so shots left in a burst are still there when it
  // lifts.
  if (_cooldown_Squirt.IsReady()) Aim();
  if (_cooldown_1shot.IsReady() && _shots > 0) Fire();
}

bool EnemyAttackFsm::MayFire() const {
  if (_agentState->ShootBan().Value()) return false;
  if (_levelState->State.Value() == ELevelState::Win) return false;
  if (_banditAi->RotationConstraints) {
    // Wrapped, so a start heading of 350° and a heading of 10° are 20° apart, not 340°.
    const float turned = eng::DeltaAngle(_startEulerY, _transform->GetLocalEulerAngles().y);
    // The limit itself is already forbidden: with a maximum of 45° and a start of 350°, a heading
    // of 34° may fire (44°) and 35° may not (45°).
    if (std::abs(turned) >= _banditAi->RotationMaxAngle) return false;
  }
  return true;
}

void EnemyAttackFsm::Aim() {
  // A roll above HitChance misses: 0.5 against a chance of 0.3 does. With an override target no
  // roll is drawn.
  _toMiss = _targetOverride.Get() != nullptr || eng::Random::Value() > _enemyWeaponConfig->HitChance;
  const eng::Vec2 shots = _enemyWeaponConfig->ShotsInSquirt;
  // The config holds floats, so both ends are rounded to the nearest whole number: 2.6 becomes 3.
  _shots = Utils::RandomRange(Vec2i{static_cast<int>(std::lround(shots.x)), static_cast<int>(std::lround(shots.y))});
  if (IWeapon* weapon = _weapons ? _weapons->Current() : nullptr) weapon->Aim(Target(), _toMiss);
  _cooldown_Squirt.Set(Utils::RandomRange(_enemyWeaponConfig->Cooldown_Squirt));
}

void EnemyAttackFsm::Fire() {
  // The shot is spent, and the fire animation asked for, even when there is no current weapon.
  --_shots;
  if (IWeapon* weapon = _weapons ? _weapons->Current() : nullptr) weapon->Fire();
  _cooldown_1shot.Set(_enemyWeaponConfig->Cooldown_1shot);
  if (_banditAnimator) _banditAnimator->PlayFire().Execute();
}

void EnemyAttackFsm::RotateToTarget() {
  eng::Transform* target = Target();
  if (!target) return;
  const eng::Vec3 dir = target->GetPosition() - _transform->GetPosition();
  // Yaw is measured from +Z towards +X, so a target straight along +X gives 90°. Height is left
  // out, which keeps the soldier from tilting.
  const float wanted = glm::degrees(std::atan2(dir.x, dir.z));
  const eng::Quat rotation = _transform->GetRotation();
  // The stored rotation starts as NaN, so the first tick always converts.
  if (!SameBits(rotation, _headingRead)) {
    _headingRead = rotation;
    _headingReadYaw = eng::QuatToEuler(rotation).y;
  }
  const float smooth = _agentConfig->RotationSmoothTime;
  // _rotationVelocity carries the turning speed from one tick to the next; resetting it would make
  // the turn start from rest again.
  const float yaw = eng::SmoothDampAngle(_headingReadYaw, wanted, _rotationVelocity, smooth, kMaxTurnSpeed, eng::Time::DeltaTime());
  // Leaves before a NaN or infinite yaw can reach the stored heading or the transform.
  if (!std::isfinite(yaw)) return;
  if (!SameBits(yaw, _headingWrittenYaw)) {
    _headingWrittenYaw = yaw;
    _headingWritten = eng::EulerToQuat(eng::Vec3(0.f, yaw, 0.f));
  }
  // Written every frame even when unchanged: a write counts as a move for what follows it.
  _transform->SetRotation(_headingWritten);
}

}  // namespace game
