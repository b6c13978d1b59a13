// UnitHealth: one unit's hit points and the announcement of its death. Death is final and
// announced once, in this order: IsDead, Affirmed (when the unit affirms on its own),
// then the level's OnEnemyDied (unless the unit is marked DontCountMe). So everything that
// reacts to IsDead (ragdoll, brain, weapon drop) runs before the level counts the death.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

namespace game {

class IScenesManager;
class IUnitFacade;
class LevelEvents;
class UnitSettings;
struct LevelHealthConfig;

class UnitHealth final : public eng::IInitializable, public eng::IDisposable {
 public:
  // Soldiers affirm at death; a helicopter affirms itself after it has blown up.
  explicit UnitHealth(bool autoAffirm = true) : _autoAffirm(autoAffirm) {}
  void Inject(eng::Injector& in);

  // The death is confirmed for the level's win: every counted target needs it.
  eng::ReactiveProperty<bool> Affirmed{false};
  eng::ReactiveProperty<bool> IsDead{false};
  eng::ReactiveProperty<int> HpCur{0};  // may go below zero
  eng::ReactiveProperty<int> HpMax{0};
  eng::ReactiveCommand<eng::Unit> OnDamageTaken;  // once per accepted hit

  // Start health: the unit's own when it overrides it, else the level's. A start health
  // of 0 or less is a death at once.
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }

  // Ignored (false) once dead; otherwise lowers HpCur, raises OnDamageTaken and returns
  // whether this hit killed.
  bool TakeDamage(int damage);
  void Die() { HpCur.SetValue(0); }

  // What Initialize reads, for units built outside a scope.
  void Set(LevelEvents* levelEvents, UnitSettings* settings, const LevelHealthConfig* config, IUnitFacade* facade,
           IScenesManager* scenes) {
    _levelEvents = levelEvents;
    _unitSettings = settings;
    _unitConfig = config;
    _unitFacade = facade;
    _scenesManager = scenes;
  }

 private:
  void OnDeath();

  LevelEvents* _levelEvents = nullptr;
  UnitSettings* _unitSettings = nullptr;
  const LevelHealthConfig* _unitConfig = nullptr;
  IUnitFacade* _unitFacade = nullptr;
  IScenesManager* _scenesManager = nullptr;
  bool _autoAffirm;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
