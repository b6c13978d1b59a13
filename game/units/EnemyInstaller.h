// EnemyInstaller: fills the scope of one enemy soldier. Its kind is bound as a value and
// picks the brain; a kind without a brain (None, or an unknown number) gets its state
// machines and health but no brain. The brain classes register how they are bound with
// EnemyBrains, so the choice lives here whether or not a brain is compiled in.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/di/Installer.h"
#include "game/config/ConfigRef.h"
#include "game/config/EnemyWeaponConfig.h"
#include "game/units/EEnemyType.h"

namespace game {

enum class EEnemyBrain : int { None = 0, EnemyBrain, BossBrain, CaseWorkerBrain, RunnerBrain, OperatorBrain };

// Simple and Pilot: EnemyBrain; Boss: BossBrain; CaseWorker: CaseWorkerBrain;
// Runner: RunnerBrain; Operator: OperatorBrain; anything else: none.
EEnemyBrain BrainFor(EEnemyType type);

class EnemyBrains {
 public:
  using Binder = std::function<void(eng::Container&)>;
  // How a brain class is bound (as the enemy brain base and its roles).
  static void Set(EEnemyBrain brain, Binder binder);
  // Binds the brain; false when the kind has none, or its class has not registered.
  static bool Bind(eng::Container& scope, EEnemyBrain brain);
};

class EnemyInstaller : public eng::Component, public eng::IInstaller {
 public:
  EEnemyType EnemyType = EEnemyType::Simple;
  // How this soldier shoots: a record file of the config folder, bound for its weapons.
  ConfigRef<::game::EnemyWeaponConfig> EnemyWeaponConfig;
  void InstallBindings(eng::Container& scope) override;
  void Describe(eng::Fields& f) override;
};

}  // namespace game
