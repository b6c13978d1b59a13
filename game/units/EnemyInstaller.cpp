/*
 * Binds what one soldier's scope needs and keeps the table that links a brain to the function
 * binding it. Brain classes add themselves through EnemyBrains::Set; InstallBindings turns the
 * soldier's kind into a brain with BrainFor and runs the matching entry. Registration must
 * therefore come before the install, or the soldier is bound without a brain.
 */
#include "game/units/EnemyInstaller.h"

#include <map>

#include <fmt/core.h>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/config/SceneRecords.h"
#include "engine/di/Container.h"
#include "game/gameplay/IWeapon.h"
#include "game/units/BanditAi.h"
#include "game/units/BanditAnimator.h"
#include "game/units/BanditController.h"
#include "game/units/EnemyAttackFsm.h"
#include "game/units/EnemyHideFsm.h"
#include "game/units/EnemyPatrolFsm.h"
#include "game/units/EnemyWeapons.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitSettings.h"

namespace game {
namespace {
// A static inside the function is built at its first use, so Set works even when called while
// other files' statics are still being set up.
std::map<EEnemyBrain, EnemyBrains::Binder>& Binders() {
  static std::map<EEnemyBrain, EnemyBrains::Binder> binders;
  return binders;
}
}  // namespace

EEnemyBrain BrainFor(EEnemyType type) {
  switch (type) {
    case EEnemyType::Simple:
    case EEnemyType::Pilot: return EEnemyBrain::EnemyBrain;
    case EEnemyType::Boss: return EEnemyBrain::BossBrain;
    case EEnemyType::CaseWorker: return EEnemyBrain::CaseWorkerBrain;
    case EEnemyType::Runner: return EEnemyBrain::RunnerBrain;
    case EEnemyType::Operator: return EEnemyBrain::OperatorBrain;
    default: return EEnemyBrain::None;
  }
}

// Setting a brain twice keeps the later binder.
void EnemyBrains::Set(EEnemyBrain brain, Binder binder) { Binders()[brain] = std::move(binder); }

bool EnemyBrains::Bind(eng::Container& scope, EEnemyBrain brain) {
  if (brain == EEnemyBrain::None) return false;
  auto it = Binders().find(brain);
  // An empty std::function is treated as unregistered, because calling it would throw.
  if (it == Binders().end() || !it->second) return false;
  it->second(scope);
  return true;
}

void EnemyInstaller::InstallBindings(eng::Container& c) {
  // EnemyBrain looks this value up to tell a pilot from other soldiers.
  c.BindValue(EnemyType);
  // A soldier's death is confirmed the moment it dies.
  c.Bind<UnitHealth>().WithArguments(true).As<eng::IInitializable, eng::IDisposable>().AndSelf();
  EnemyBrains::Bind(c, BrainFor(EnemyType));
  c.Bind<EnemyAttackFsm>().As<eng::IInitializable>().AndSelf();
  c.Bind<EnemyHideFsm>().AndSelf();
  c.Bind<EnemyPatrolFsm>().AndSelf();
  c.Bind<BanditController>().FromComponent().As<IBanditController>().AndSelf();
  c.Bind<BanditAnimator>().FromComponent().As<IBanditAnimator>().AndSelf();
  c.Bind<EnemyWeapons>().FromComponent().As<IEnemyWeapons>();
  c.Bind<IDropable>().FromComponents();
  c.Bind<BanditAi>().FromComponent();
  c.Bind<UnitSettings>().FromComponent();
  // EnemyWeaponConfig: the record the scene names (or one given by code). A soldier without
  // one has nothing to shoot with; its weapons and attack then fail to come up, naming it.
  if (EnemyWeaponConfig) {
    c.BindInstance(*EnemyWeaponConfig.Record);
  } else if (!EnemyWeaponConfig.File.empty()) {
    // Only a file name is given here, so the record must be resolved before it can be bound. On
    // failure the errors are logged and the install goes on with no config bound.
    std::vector<eng::ContentError> errors;
    if (SceneRecords::Resolve(EnemyWeaponConfig, errors)) c.BindInstance(*EnemyWeaponConfig.Record);
    else eng::Log::Error("EnemyInstaller", fmt::format("[{}] {}", GetName(), eng::JoinErrors(errors)));
  }
}

void EnemyInstaller::Describe(eng::Fields& f) {
  f.Field("_enemyType", EnemyType);
  f.Field("_enemyWeaponConfig", EnemyWeaponConfig);
}

}  // namespace game
