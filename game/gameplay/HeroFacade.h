// HeroFacade: the hero as enemies see it: the point they aim at, and the receiver of their
// bullets. Hits after the level's outcome change nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Injector.h"
#include "game/gameplay/IHeroGunSkin.h"

namespace game {

class HeroState;
class IEffectsSpawner;
class IZoomController;
class LevelState;

class HeroFacade : public eng::Component, public eng::IInjectable, public IHeroFacade {
 public:
  void Inject(eng::Injector& in) override;
  void Describe(eng::Fields& f) override;

  eng::Transform* TargetForEnemies() const override { return _targetForEnemies.Get(); }
  eng::Transform* GetMuzzle() const override;
  void TakeDamage(const eng::RaycastHit& hit, int damage) override;

 private:
  eng::Handle<eng::Transform> _targetForEnemies;
  HeroState* _heroState = nullptr;
  IZoomController* _zoomController = nullptr;
  LevelState* _levelState = nullptr;
  IEffectsSpawner* _effectsSpawner = nullptr;
  IHeroGunSkin* _heroGunSkin = nullptr;
};

}  // namespace game
