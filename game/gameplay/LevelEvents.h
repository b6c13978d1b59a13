// LevelEvents: the level's own event hub, made with the level scope and gone with it.
#pragma once

#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/gameplay/FinalBulletData.h"

namespace game {

class Bullet;
class IUnitFacade;

class LevelEvents {
 public:
  // Each hero shot, with the bullet just fired.
  eng::ReactiveCommand<Bullet*> OnHeroShot;
  // A counted unit's health first reached 0 (units marked DontCountMe are not reported).
  eng::ReactiveCommand<IUnitFacade*> OnEnemyDied;
  eng::ReactiveCommand<eng::Unit> OnCaseFailed;
  eng::ReactiveCommand<eng::Unit> OnHostageDead;
  eng::ReactiveCommand<eng::Unit> OnAllyDead;
  eng::ReactiveCommand<eng::Unit> OnConstructionDestroy;
  // A hero shot will make the level's final kill.
  eng::ReactiveCommand<FinalBulletData> OnFinalBulletReady;
  // True while the bullet-following camera runs.
  eng::ReactiveProperty<bool> BulletTracking{false};
  // Wave 0 of the level's enemies has been released.
  eng::ReactiveCommand<eng::Unit> FirstWaveSpawned;
};

}  // namespace game
