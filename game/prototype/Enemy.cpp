/*
 * Runs one enemy from its creation to its death. OnCreate picks the skin, weapon look and helmet;
 * OnStart collects the skin's damageable parts, starts the default scenario and subscribes to
 * hits, hero shots and other enemies' deaths. Aim, TryEndAim and Fire drive the IK, the animator
 * and the weapon. A first hit on a part ends in DieCommon, after which a shot plays out through
 * delayed routines while a blast takes effect at once. _isDead is the shared guard: it stops
 * scenario reactions and further shots, yet a dead body can still be thrown by blasts.
 */
#include "game/prototype/Enemy.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/prototype/AimingEnemiesProvider.h"
#include "game/prototype/Bullet.h"
#include "game/prototype/Configs.h"
#include "game/prototype/Damageables.h"
#include "game/prototype/EnemyAgentOwner.h"
#include "game/prototype/EnemyAnimatorSetter.h"
#include "game/prototype/EnemySkin.h"
#include "game/prototype/GameState.h"
#include "game/prototype/IKController.h"
#include "game/prototype/LookRotator.h"
#include "game/prototype/RagdollToggle.h"
#include "game/prototype/ScenariosSequence.h"
#include "game/prototype/WeaponGuide.h"

namespace game::proto {
namespace {
std::string EnemyLogVector(const eng::Vec3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
}  // namespace

// Copies exactly the fields that Describe lists. The injected services, the chosen skin and the
// aiming and death state are left out, so a copy starts as a new enemy. A field added to Describe
// must be added here as well.
Enemy::Enemy(const Enemy& o)
    : eng::Component(o), _defaultScenario(o._defaultScenario), _onHeroFireScenario(o._onHeroFireScenario),
      _onEnemyKillScenario(o._onEnemyKillScenario), _skins(o._skins), _aimPoint(o._aimPoint), _enemyAgentOwner(o._enemyAgentOwner),
      _animatorSetter(o._animatorSetter), _lookRotator(o._lookRotator), _hitFX(o._hitFX), _helmetHitFX(o._helmetHitFX),
      _shootFX(o._shootFX), _helmetRefContainer(o._helmetRefContainer), _helmetRigidbody(o._helmetRigidbody),
      _helmetOutline(o._helmetOutline) {}

void Enemy::Describe(eng::Fields& f) {
  f.Field("defaultScenario", _defaultScenario);
  f.Field("onHeroFireScenario", _onHeroFireScenario);
  f.Field("onEnemyKillScenario", _onEnemyKillScenario);
  f.Field("skins", _skins);
  f.Field("aimPoint", _aimPoint);
  f.Field("enemyAgentOwner", _enemyAgentOwner);
  f.Field("animatorSetter", _animatorSetter);
  f.Field("lookRotator", _lookRotator);
  f.Field("hitFX", _hitFX);
  f.Field("helmetHitFX", _helmetHitFX);
  f.Field("shootFX", _shootFX);
  f.Field("helmetRefContainer", _helmetRefContainer);
  f.Field("helmetRigidbody", _helmetRigidbody);
  f.Field("helmetOutline", _helmetOutline);
}

void Enemy::Inject(eng::Injector& in) {
  _aimingEnemiesProvider = in.Get<IAimingEnemiesProvider>();
  _gameEvents = in.Get<GameEvents>();
  _enemiesConfig = in.Get<EnemiesConfig>();
  // Optional, unlike the services above: without the pool Fire still runs the animation and the
  // muzzle effect but sends no projectile.
  _bulletPool = in.TryGet<EnemyBulletPool>();
}

std::string Enemy::Name() const { return GetGameObject()->GetName(); }
eng::Vec3 Enemy::Position() const { return GetTransform()->GetPosition(); }

// Gives null when no valid skin is chosen. The getters below pass that null on, so an enemy
// without skins has no animator, IK, weapon or ragdoll, and the callers here test for it.
EnemySkin* Enemy::Skin() const {
  return _skinIndex >= 0 && _skinIndex < static_cast<int>(_skins.size()) ? _skins[static_cast<size_t>(_skinIndex)].Get() : nullptr;
}
eng::Animator* Enemy::Animator() const { return Skin() ? Skin()->Animator() : nullptr; }
IKController* Enemy::IK() const { return Skin() ? Skin()->IK() : nullptr; }
WeaponGuide* Enemy::Weapon() const { return Skin() ? Skin()->Weapon() : nullptr; }
RagdollToggle* Enemy::Ragdoll() const { return Skin() ? Skin()->Ragdoll() : nullptr; }
DamageablesHelper* Enemy::Damageables() const { return Skin() ? Skin()->Damageables() : nullptr; }
eng::Transform* Enemy::Head() const { return Skin() ? Skin()->Head() : nullptr; }

void Enemy::OnCreate() {
  _isDead = false;
  // The skin, counted from 1 in the record.
  const int count = static_cast<int>(_skins.size());
  if (count == 0) {
    eng::Log::Errorf("Prototype", "{}: the enemy has no skins; it stays idle", Name());
  } else {
    // The record counts from 1 and the list from 0, so SkinIndex 3 becomes index 2. A SkinIndex of
    // 0 becomes -1 and is caught by the check below, whose message adds the 1 back.
    int index = _enemiesConfig && _enemiesConfig->OverrideSkinIndex ? _enemiesConfig->SkinIndex - 1 : eng::Random::Range(0, count);
    if (index < 0 || index >= count) {
      eng::Log::Errorf("Prototype", "{}: skin {} is outside its {} skins; skin 1 is shown", Name(), index + 1, count);
      index = 0;
    }
    _skinIndex = index;
    // One skin stays active and the others are switched off.
    for (int i = 0; i < count; ++i)
      if (EnemySkin* s = _skins[static_cast<size_t>(i)].Get()) s->GetGameObject()->SetActive(i == index);
  }
  if (WeaponGuide* weapon = Weapon()) {
    if (weapon->SkinCount() == 0) eng::Log::Errorf("Prototype", "{}: the enemy's weapon has no skins", Name());
    weapon->SetRandomSkin();
  }
  // Done after the skin and weapon are chosen, because the hand targets and the shoot point belong
  // to this weapon.
  if (IKController* ik = IK()) {
    if (WeaponGuide* weapon = Weapon()) {
      ik->SetDefaultLeftHandLimbTarget(weapon->LeftHandLimbTarget());
      ik->SetAimLeftHandLimbTarget(weapon->AimLeftHandLimbTarget());
      ik->SetAimIKTransform(weapon->ShootPoint());
    }
    if (_enemiesConfig) {
      ik->RightArmBendWeight = _enemiesConfig->RightArmBendWeight;
      ik->LeftArmBendWeight = _enemiesConfig->LeftArmBendWeight;
    }
    ik->SetLeftHandLimbState(true, false);
  }
  // The helmet, worn by some.
  _hasHelmet = eng::Random::Value() <= (_enemiesConfig ? _enemiesConfig->HelmetRate : 0.f);
  // The helmet hangs on the head of the skin chosen above, which is known only at run time. The
  // zero local pose seats it exactly on that head, and the container is hidden when no helmet is
  // worn.
  if (eng::Transform* container = _helmetRefContainer.Get()) {
    if (eng::Transform* head = Head()) {
      container->SetParent(head, false);
      container->SetLocalPose(eng::Vec3(0.f), eng::Quat(1, 0, 0, 0));
    }
    container->GetGameObject()->SetActive(_hasHelmet);
  }
  // Kinematic, so physics leaves the helmet on the head until KnockHelmet frees it.
  if (eng::Rigidbody* helmet = _helmetRigidbody.Get()) helmet->SetKinematic(true);
  SetOutline(_enemiesConfig && _enemiesConfig->EnableOutlineWhenAlive);
}

void Enemy::OnStart() {
  // Parts() builds the ragdoll if needed, so it comes before DisableRagdoll. The subscriptions at
  // the end also need the filled list.
  if (DamageablesHelper* helper = Damageables()) _parts = helper->Parts();
  if (RagdollToggle* ragdoll = Ragdoll()) ragdoll->DisableRagdoll();
  if (ScenariosSequence* sequence = _defaultScenario.Get()) sequence->Run();
  else eng::Log::Errorf("Prototype", "{}: the enemy has no default scenario; it stays idle", Name());
  if (_gameEvents) {
    _lifetimeDisposables.Add(_gameEvents->EnemyKilled.Subscribe([this](Enemy* const& killed) {
      // Reacts once, to the first death of another enemy that finds this one alive and with a
      // scenario to run. Its own death also arrives here and is ignored.
      if (killed == this || _enemyKillSeen || _isDead || !_onEnemyKillScenario.Get()) return;
      _enemyKillSeen = true;
      StopAllScenarios();
      _onEnemyKillScenario.Get()->Run();
    }));
    // Unlike the reaction above this has no once-only flag: each hero shot breaks whatever
    // sequence is running, this one included, and starts the hero-fire sequence from the
    // beginning.
    _lifetimeDisposables.Add(_gameEvents->HeroFired.Subscribe([this](const eng::Unit&) {
      if (_isDead || !_onHeroFireScenario.Get()) return;
      StopAllScenarios();
      _onHeroFireScenario.Get()->Run();
    }));
  }
  // Each part reports for itself, so one blast that damages several parts calls OnExplosion
  // several times.
  for (DamageablePart* part : _parts) {
    _lifetimeDisposables.Add(part->ShootDamageReceived.Subscribe([this](DamageablePart* const& p) { OnShot(p); }));
    _lifetimeDisposables.Add(part->ExplosionDamageReceived.Subscribe([this](DamageablePart* const& p) { OnExplosion(p); }));
  }
}

// Breaks only sequences that are running. Callers use it before starting another, so two sequences
// do not direct the enemy at once.
void Enemy::StopAllScenarios() {
  for (ScenariosSequence* s : {_defaultScenario.Get(), _onHeroFireScenario.Get(), _onEnemyKillScenario.Get()})
    if (s && s->IsRunning()) s->Break();
}

// The skin's outline and the helmet's are separate objects, so both are switched.
void Enemy::SetOutline(bool on) {
  _outline = on;
  if (EnemySkin* skin = Skin())
    if (eng::GameObject* root = skin->OutlineRoot()) root->SetActive(on);
  if (eng::GameObject* helmet = _helmetOutline.Get()) helmet->SetActive(on);
}

// A new call replaces an aim still in progress. A type of None leaves the pose to chance;
// otherwise the enum's number is the pose: 1 sits, 2 stands and the rest crouch.
void Enemy::Aim(eng::Transform* target, EEnemyAimType type) {
  eng::StopRoutine(_aimRoutine);
  const int newIndex = type == EEnemyAimType::None ? eng::Random::Range(1, 4) : static_cast<int>(type);
  _aimRoutine = eng::StartRoutine(this, AimRoutine(target, newIndex));
}

eng::Routine Enemy::AimRoutine(eng::Transform* target, int newIndex) {
  // Held as a handle because the target may be destroyed during the wait below.
  eng::Handle<eng::Transform> aimAt(target);
  // Only a change of pose while already aiming takes this path: the left hand's hold is switched
  // off for the length of the transition, then set again before the new pose begins.
  if (newIndex != _aimIndex && _isAim) {
    if (IKController* ik = IK()) ik->SetLeftHandLimbState(false, false);
    co_await eng::WaitSeconds(_enemiesConfig ? _enemiesConfig->TransitionBetweenAimModesDuration : 0.f);
    if (IKController* ik = IK()) ik->SetLeftHandLimbState(false, true);
  }
  _aimIndex = newIndex;
  _ikTarget = aimAt;
  _isAim = true;
  if (IKController* ik = IK()) {
    ik->SetAimTarget(aimAt.Get());
    ik->SetAimState(true);
  }
  if (EnemyAnimatorSetter* setter = AnimatorSetter()) {
    if (newIndex == 1) setter->EnableAimSit();
    else if (newIndex == 2) setter->EnableAimStand();
    else setter->EnableAimCrouch();
  }
  // Registered only after any wait, so an aim stopped during the transition does not reach this
  // line.
  if (_aimingEnemiesProvider) _aimingEnemiesProvider->AddTarget(this);
  _aimRoutine = eng::RoutineHandle();
}

// Also stops an aim that is still in its transition. A dead enemy's animator is left alone, so the
// body is not sent back to walking or idling.
void Enemy::TryEndAim() {
  _isAim = false;
  eng::StopRoutine(_aimRoutine);
  if (IKController* ik = IK()) ik->SetAimState(false);  // no blend once the IK is dead
  if (!_isDead)
    if (EnemyAnimatorSetter* setter = AnimatorSetter()) setter->EnableMoveOrIdle();
  if (_aimingEnemiesProvider) _aimingEnemiesProvider->RemoveTarget(this);
}

void Enemy::Fire() { eng::StartRoutine(this, FireRoutine()); }

eng::Routine Enemy::FireRoutine() {
  // The shot comes one frame after the call, so what is read below, such as the weapon and its
  // shoot point, is as it stands in that next frame.
  co_await eng::WaitFrames(1);
  if (EnemyAnimatorSetter* setter = AnimatorSetter()) setter->Fire();
  WeaponGuide* weapon = Weapon();
  if (eng::ParticleSystem* fx = _shootFX.Get(); fx && weapon) {
    // The effect is brought to the muzzle before it plays, and the log line then shows both
    // directions so that they can be compared.
    weapon->AlignToShootPoint(fx->GetTransform(), true);
    const eng::Transform* shootPoint = weapon->ShootPoint();
    eng::Log::Infof("Prototype", "{} : SP forward {}, FX forward {}", Skin() ? Skin()->GetGameObject()->GetName() : Name(),
                    EnemyLogVector(shootPoint ? shootPoint->Forward() : eng::Vec3(0.f)), EnemyLogVector(fx->GetTransform()->Forward()));
    fx->Play();
  }
  if (_bulletPool && weapon && weapon->ShootPoint()) {
    BulletData data;
    // Numbers this enemy's shots in order, one for each projectile handed to the pool.
    data.ID = _projID++;
    data.Speed = _enemiesConfig ? _enemiesConfig->ProjectileSpeed : 5.f;
    data.AlignParent = weapon->ShootPoint();
    data.StartOffsetY = 0.f;
    data.AngleScatter = _enemiesConfig ? _enemiesConfig->ProjectileAngleScatter : 0.f;
    data.IgnoreCharacterPartHit = true;
    _bulletPool->Fire(std::move(data));
  }
}

// Does nothing for an enemy without a helmet. _hasHelmet stays true afterwards, so a later blast
// can push a helmet that is already lying on the ground.
void Enemy::KnockHelmet(const eng::Vec3& impulse) {
  if (!_hasHelmet) return;
  eng::Rigidbody* helmet = _helmetRigidbody.Get();
  if (!helmet) return;
  // Detached while keeping its place in the world, and before physics takes over, so it flies from
  // where the head was and no longer follows it.
  helmet->GetTransform()->SetParent(nullptr, true);
  helmet->SetKinematic(false);
  helmet->AddForce(impulse, eng::ForceMode::Impulse);
  helmet->AddTorque(eng::Random::OnUnitSphere() * (_enemiesConfig ? _enemiesConfig->HelmetImpulseRot : 0.f), eng::ForceMode::Impulse);
}

// The part of dying that shots and blasts share. _isDead is set first, so code reached while the
// sequences break already sees a dead enemy; a TryEndAim at that point leaves the animator alone.
void Enemy::DieCommon() {
  _isDead = true;
  StopAllScenarios();
  eng::StopRoutine(_aimRoutine);
  SetOutline(false);
}

void Enemy::OnShot(DamageablePart* part) {
  // Only the first deadly hit counts: later shots do not repeat the kill event, the effects or the
  // routines.
  if (_isDead) return;
  eng::Log::Infof("Prototype", "{} has been killed, skin {}, part {}", Name(), _skinIndex, part->Name());
  DieCommon();
  _killingPart = part->Type();
  if (EnemyAgentOwner* owner = AgentOwner()) owner->HandleDeath();
  if (_aimingEnemiesProvider) _aimingEnemiesProvider->RemoveTarget(this);
  const float up = _enemiesConfig ? _enemiesConfig->HelmetImpulsePowerY : 0.f;
  const float along = _enemiesConfig ? _enemiesConfig->HelmetImpulsePowerH : 0.f;
  const bool head = part->Type() == ECharacterPart::Head;
  if (head) {
    const float l = glm::length(part->LastHitDir);
    // The direction is brought to length 1, so the helmet's impulse does not depend on how long
    // LastHitDir is: with the default powers it is 1 up plus 1 along the shot. A direction of
    // almost zero length gives only the upward part, since dividing by it would give unusable
    // numbers.
    KnockHelmet(eng::axis::Up * up + (l > 1e-6f ? part->LastHitDir / l : eng::Vec3(0.f)) * along);
  }
  // Both routines start now and count their delays side by side.
  eng::StartRoutine(this, WeaponRoutine());
  eng::StartRoutine(this, KillRoutine(part));
  // Announced once the enemy is marked dead and off the aiming list, so listeners find it in that
  // state.
  if (_gameEvents) _gameEvents->EnemyKilled.Execute(this);
  eng::ParticleSystem* fx = head && _hasHelmet ? _helmetHitFX.Get() : _hitFX.Get();
  if (fx) {
    // Freed from the body so that the effect stays where the shot struck while the body falls.
    fx->GetTransform()->SetParent(nullptr, true);
    const float l = glm::length(part->LastHitDir);
    fx->GetTransform()->SetPositionAndRotation(part->LastHitPos, l > 1e-6f ? eng::LookRotation(part->LastHitDir / l) : eng::Quat(1, 0, 0, 0));
    fx->Play();
  }
}

eng::Routine Enemy::WeaponRoutine() {
  co_await eng::WaitSeconds(_enemiesConfig ? _enemiesConfig->DelayBetweenHitAndWeaponDetach : 0.f);
  if (WeaponGuide* weapon = Weapon()) weapon->DetachWeapon();
}

// With the default delays the ragdoll takes over 0.5 seconds after the hit and the IK is told of
// the death at 1 second. The part is held as a handle because it may be gone by then.
eng::Routine Enemy::KillRoutine(DamageablePart* part) {
  eng::Handle<DamageablePart> hit(part);
  co_await eng::WaitSeconds(_enemiesConfig ? _enemiesConfig->DelayBetweenHitAndRagdoll : 0.f);
  if (RagdollToggle* ragdoll = Ragdoll()) ragdoll->EnableKillRagdoll();
  // Follows the switch to the ragdoll, so that the push acts on the ragdoll's bodies.
  if (DamageablePart* p = hit.Get()) p->StartPush();
  co_await eng::WaitSeconds(_enemiesConfig ? _enemiesConfig->DelayBetweenRagdollAndIKDisabling : 0.f);
  if (IKController* ik = IK()) ik->HandleDeath();
}

// The first blast kills; any later call, for another part or another blast, takes the branch for
// the dead and only throws the body and the helmet again. The force is the one the part has
// already divided by its mass.
void Enemy::OnExplosion(DamageablePart* part) {
  const eng::Vec3 f = part->LastExplosionForce;
  const float rot = _enemiesConfig ? _enemiesConfig->ExplosionRotationPower : 0.f;
  const eng::Vec3 helmetUp = eng::axis::Up * (_enemiesConfig ? _enemiesConfig->HelmetImpulsePowerY : 0.f);
  if (_isDead) {
    if (RagdollToggle* ragdoll = Ragdoll()) {
      ragdoll->EnableExplosionRagdoll();
      ragdoll->ApplyExplosionImpulse(f, eng::Random::OnUnitSphere() * rot);
    }
    // A helmet that stayed on after a body shot comes off here.
    KnockHelmet(f + helmetUp);
    return;
  }
  eng::Log::Infof("Prototype", "[{:.2f}] {} explose, dir {}", eng::Time::TimeSinceStart(), Name(), EnemyLogVector(f));
  DieCommon();
  _killedByExplosion = true;
  _killingPart = part->Type();
  // Told at once, whereas a shot waits for KillRoutine, because the ragdoll takes over within this
  // same call.
  if (IKController* ik = IK()) ik->HandleDeath();
  if (EnemyAgentOwner* owner = AgentOwner()) owner->HandleDeath();
  if (_aimingEnemiesProvider) _aimingEnemiesProvider->RemoveTarget(this);
  // Detached before the ragdoll is thrown, without the delay a shot has.
  if (WeaponGuide* weapon = Weapon()) weapon->DetachWeapon();
  if (RagdollToggle* ragdoll = Ragdoll()) {
    ragdoll->EnableExplosionRagdoll();
    ragdoll->ApplyExplosionImpulse(f, eng::Random::OnUnitSphere() * rot);
  }
  KnockHelmet(f + helmetUp);
  // Comes last, when the body and helmet have their impulses. The enemy's own subscription ignores
  // it.
  if (_gameEvents) _gameEvents->EnemyKilled.Execute(this);
}

// These getters give what the handles currently point to, which can be null for a field left
// unset, so callers have to check as the code above does.
EnemyAnimatorSetter* Enemy::AnimatorSetter() const { return _animatorSetter.Get(); }
LookRotator* Enemy::Rotator() const { return _lookRotator.Get(); }
EnemyAgentOwner* Enemy::AgentOwner() const { return _enemyAgentOwner.Get(); }
eng::Rigidbody* Enemy::HelmetBody() const { return _helmetRigidbody.Get(); }
ScenariosSequence* Enemy::DefaultScenario() const { return _defaultScenario.Get(); }
ScenariosSequence* Enemy::HeroFireScenario() const { return _onHeroFireScenario.Get(); }
ScenariosSequence* Enemy::EnemyKillScenario() const { return _onEnemyKillScenario.Get(); }

}  // namespace game::proto
