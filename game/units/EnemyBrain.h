// EnemyBrain: an ordinary soldier (and a pilot, who only dies). It starts in its scene's
// start state and wakes on an alarm: the level's first hero shot after its own reaction
// delay, the end of its startle, a hit, or being made aggressive. It then startles, runs
// for cover or attacks; it stops attacking when the hero dies and stops everything when
// it dies. Nobody reacts while passive or while the bullet camera runs.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "game/units/EEnemyType.h"
#include "game/units/EnemyBrainBase.h"

namespace game {

class BanditAi;
class HeroState;
class IBanditAnimator;
class IBanditController;
class IUiNavigator;
class LevelEvents;
class UnitHealth;
struct AgentConfig;

class EnemyBrain : public EnemyBrainBase, public eng::IInitializable, public eng::IDisposable {
 public:
  // Binds this brain for Simple and Pilot soldiers (EnemyInstaller asks EnemyBrains).
  static void Register();

  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

  // Value 3 (cover) when the soldier is set to hide first, else Attack.
  EEnemyState CoverOrAttack() const;
  // Entered only from Idle, Patrol, cover or Shudder, and only while the soldier reacts
  // to shots and the bullet camera is off.
  void TryReact(EEnemyState wanted);

 protected:
  void StateTransitions() override;

 private:
  LevelEvents* _levelEvents = nullptr;
  HeroState* _heroState = nullptr;
  IUiNavigator* _uiNavigator = nullptr;
  IBanditAnimator* _banditAnimator = nullptr;
  IBanditController* _banditController = nullptr;
  UnitHealth* _unitHealth = nullptr;
  BanditAi* _banditAi = nullptr;
  EEnemyType _enemyType = EEnemyType::Simple;
  const AgentConfig* _agentConfig = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
