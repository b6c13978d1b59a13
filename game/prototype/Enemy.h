// Enemy: a scripted soldier of the prototype. What it does alive (walk, turn, crouch, aim
// at the hero and fire) is commanded by its scenario sequences: the default one from its
// start, replaced by the hero-fire one on every hero shot and by the enemy-kill one when
// the first other enemy dies. One hit anywhere kills it: it drops its weapon, loses its
// helmet when hit in the head and sinks into its ragdoll; a blast throws it instead.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/prototype/CharacterTypes.h"

namespace eng {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace eng

namespace game::proto {

class DamageablePart;
class DamageablesHelper;
class EnemyAgentOwner;
class EnemyAnimatorSetter;
class EnemyBulletPool;
class EnemySkin;
class GameEvents;
class IAimingEnemiesProvider;
class IKController;
class LookRotator;
class RagdollToggle;
class ScenariosSequence;
class WeaponGuide;
struct EnemiesConfig;

class Enemy final : public eng::Component, public IAimTarget, public eng::IInjectable {
 public:
  Enemy() = default;
  Enemy(const Enemy& o);
  void Describe(eng::Fields& f) override;
  // Needs IAimingEnemiesProvider, GameEvents, EnemiesConfig; EnemyBulletPool when bound.
  void Inject(eng::Injector& in) override;
  void OnCreate() override;
  void OnStart() override;

  // Aims at target in the pose asked for (None: a random one). A new pose while aiming
  // first lets go of the grip for TransitionBetweenAimModesDuration.
  void Aim(eng::Transform* target, EEnemyAimType type);
  // Fires once at the end of this frame, whatever happens to the enemy meanwhile.
  void Fire();
  void TryEndAim();

  eng::Transform* AimPoint() const override { return _aimPoint.Get(); }
  std::string Name() const override;
  eng::Transform* Transform() const { return const_cast<Enemy*>(this)->GetTransform(); }
  eng::Vec3 Position() const;

  EnemySkin* Skin() const;
  eng::Animator* Animator() const;
  IKController* IK() const;
  WeaponGuide* Weapon() const;
  RagdollToggle* Ragdoll() const;
  DamageablesHelper* Damageables() const;
  eng::Transform* Head() const;
  EnemyAgentOwner* AgentOwner() const;
  EnemyAnimatorSetter* AnimatorSetter() const;
  LookRotator* Rotator() const;

  bool IsDead() const { return _isDead; }
  bool IsAim() const { return _isAim; }
  bool HasHelmet() const { return _hasHelmet; }
  bool IsAimRoutineRunning() const { return _aimRoutine.IsRunning(); }
  int SkinIndex() const { return _skinIndex; }
  int AimIndex() const { return _aimIndex; }
  bool OutlineShown() const { return _outline; }
  bool KilledByExplosion() const { return _killedByExplosion; }
  // The part whose hit killed the enemy (Body until then).
  ECharacterPart KillingPart() const { return _killingPart; }
  const std::vector<DamageablePart*>& Parts() const { return _parts; }
  eng::Rigidbody* HelmetBody() const;
  ScenariosSequence* DefaultScenario() const;
  ScenariosSequence* HeroFireScenario() const;
  ScenariosSequence* EnemyKillScenario() const;
  size_t SkinCount() const { return _skins.size(); }

 private:
  eng::Routine AimRoutine(eng::Transform* target, int newIndex);
  eng::Routine FireRoutine();
  eng::Routine WeaponRoutine();
  eng::Routine KillRoutine(DamageablePart* part);
  void StopAllScenarios();
  void SetOutline(bool on);
  void KnockHelmet(const eng::Vec3& impulse);
  void OnShot(DamageablePart* part);
  void OnExplosion(DamageablePart* part);
  void DieCommon();

  eng::Handle<ScenariosSequence> _defaultScenario, _onHeroFireScenario, _onEnemyKillScenario;
  std::vector<eng::Handle<EnemySkin>> _skins;
  eng::Handle<eng::Transform> _aimPoint;
  eng::Handle<EnemyAgentOwner> _enemyAgentOwner;
  eng::Handle<EnemyAnimatorSetter> _animatorSetter;
  eng::Handle<LookRotator> _lookRotator;
  eng::Handle<eng::ParticleSystem> _hitFX, _helmetHitFX, _shootFX;
  eng::Handle<eng::Transform> _helmetRefContainer;
  eng::Handle<eng::Rigidbody> _helmetRigidbody;
  eng::Handle<eng::GameObject> _helmetOutline;
  IAimingEnemiesProvider* _aimingEnemiesProvider = nullptr;
  GameEvents* _gameEvents = nullptr;
  const EnemiesConfig* _enemiesConfig = nullptr;
  EnemyBulletPool* _bulletPool = nullptr;
  bool _isDead = false;
  bool _isAim = false;
  int _skinIndex = -1;
  int _projID = 0;
  int _aimIndex = 0;
  eng::Handle<eng::Transform> _ikTarget;
  std::vector<DamageablePart*> _parts;
  eng::RoutineHandle _aimRoutine;
  bool _hasHelmet = false;
  bool _outline = false;
  bool _enemyKillSeen = false;
  bool _killedByExplosion = false;
  ECharacterPart _killingPart = ECharacterPart::Body;
};

}  // namespace game::proto
