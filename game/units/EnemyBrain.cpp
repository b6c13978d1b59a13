/*
 * Moves a soldier between its states in answer to streams: the UI, its health, the level's shots,
 * its animator and its controller. Initialize enters the start state and makes the subscriptions,
 * so Inject must have run first. Alarms go through TryReact, which may refuse them, while death is
 * entered directly. StateTransitions handles what is polled: a dead hero and a finished run for
 * cover. The callbacks hold this, so the subscriptions are kept in _lifetimeDisposables until
 * Dispose.
 */
#include "game/units/EnemyBrain.h"

#include "engine/di/Container.h"
#include "engine/rx/Operators.h"
#include "engine/rx/TimeOperators.h"
#include "game/config/AgentConfig.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/LevelEvents.h"
#include "game/ui/UiNavigator.h"
#include "game/units/BanditAi.h"
#include "game/units/EnemyAttackFsm.h"
#include "game/units/EnemyHideFsm.h"
#include "game/units/EnemyInstaller.h"
#include "game/units/IBanditAnimator.h"
#include "game/units/IBanditController.h"
#include "game/units/UnitHealth.h"
#include "game/util/Utils.h"

namespace game {

void EnemyBrain::Register() {
  EnemyBrains::Set(EEnemyBrain::EnemyBrain, [](eng::Container& c) {
    c.Bind<EnemyBrain>().As<EnemyBrainBase, eng::IInitializable, eng::ITickable, eng::IDisposable>().AndSelf();
  });
}

void EnemyBrain::Inject(eng::Injector& in) {
  EnemyBrainBase::Inject(in);
  _levelEvents = in.Get<LevelEvents>();
  _heroState = in.TryGet<HeroState>();
  _uiNavigator = in.TryGet<IUiNavigator>();
  _banditAnimator = in.TryGet<IBanditAnimator>();
  _banditController = in.TryGet<IBanditController>();
  _unitHealth = in.Get<UnitHealth>();
  _banditAi = in.Get<BanditAi>();
  if (const EEnemyType* type = in.TryGet<EEnemyType>()) _enemyType = *type;
  _agentConfig = in.Get<AgentConfig>();
}

EEnemyState EnemyBrain::CoverOrAttack() const { return _banditAi->Hide ? EEnemyState::Hide : EEnemyState::Attack; }

void EnemyBrain::TryReact(EEnemyState wanted) {
  const EEnemyState now = State().Value();
  // Attack and Dead are missing here: an alarm delayed past a hit or a death must not restart the
  // attack or revive the soldier.
  const bool listening = now == EEnemyState::Idle || now == EEnemyState::Patrol || now == EEnemyState::Hide || now == EEnemyState::Shudder;
  if (!listening || _banditAi->DontReactOnShot || _levelEvents->BulletTracking.Value()) return;
  Enter(wanted, true);
}

void EnemyBrain::Initialize() {
  if (_banditAi->StartState == EEnemyState::Hide) {
    Enter(EEnemyState::Idle, true);
    // Runs for cover as play begins, unless it died before that.
    if (_uiNavigator)
      _lifetimeDisposables += (_uiNavigator->State().AsStream() | eng::rx::First([](const EUiState& s) { return s == EUiState::Gameplay; }))
                                  .Subscribe([this](const EUiState&) {
                                    if (State().Value() != EEnemyState::Dead) Enter(EEnemyState::Hide, true);
                                  });
  } else {
    Enter(_banditAi->StartState, true);
  }
  _enemyAttackFsm->OverrideTarget(_banditAi->StartTarget.Get());
  _lifetimeDisposables += _unitHealth->IsDead.Subscribe([this](const bool& dead) {
    if (dead) Enter(EEnemyState::Dead, true);
  });
  // A pilot needs the death subscription above but none of the alarms below, so this exit must
  // stay between them.
  if (_enemyType == EEnemyType::Pilot) return;

  const bool shudder = _banditAi->Shudder;
  const double delay = shudder ? _agentConfig->ShudderReactionDelay : Utils::RandomRange(_agentConfig->HeroShotReactionDelay);
  // Only the first shot counts. Hide is read when the delay ends, not here, but shudder and the
  // delay are fixed now.
  _lifetimeDisposables += (_levelEvents->OnHeroShot.AsStream() | eng::rx::First() | eng::rx::Delay(delay)).Subscribe([this, shudder](Bullet* const&) {
    TryReact(shudder ? EEnemyState::Shudder : CoverOrAttack());
  });
  if (_banditAnimator)
    _lifetimeDisposables += _banditAnimator->OnShudderAnimEnd().Subscribe([this](const eng::Unit&) { TryReact(CoverOrAttack()); });
  // A hit goes straight to Attack, even with Hide set, so it also breaks off a run for cover.
  _lifetimeDisposables += _unitHealth->OnDamageTaken.Subscribe([this](const eng::Unit&) { TryReact(EEnemyState::Attack); });
  if (_banditController)
    _lifetimeDisposables += _banditController->ForceSetAggressive().Subscribe([this](const eng::Unit&) { TryReact(CoverOrAttack()); });
}

void EnemyBrain::StateTransitions() {
  switch (State().Value()) {
    case EEnemyState::Attack:
      if (_heroState && _heroState->IsDead.Value()) Enter(EEnemyState::Idle, true);
      break;
    case EEnemyState::Hide:
      // None also marks a cover child that was disabled, so this needs the child enabled on entry
      // to Hide; otherwise the soldier would attack without running.
      if (_enemyHideFsm->State().Value() == EEnemyHideState::None) Enter(EEnemyState::Attack, true);
      break;
    default: break;
  }
}

}  // namespace game
