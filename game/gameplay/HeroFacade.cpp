/*
 * Passes hits on the hero into the shared HeroState and hands out the gun's muzzle.
 */
#include "game/gameplay/HeroFacade.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/gameplay/IZoomController.h"
#include "game/gameplay/LevelState.h"

namespace game {

void HeroFacade::Inject(eng::Injector& in) {
  _heroState = in.Get<HeroState>();
  _zoomController = in.Get<IZoomController>();
  _levelState = in.Get<LevelState>();
  _effectsSpawner = in.TryGet<IEffectsSpawner>();
  _heroGunSkin = in.TryGet<IHeroGunSkin>();
}

void HeroFacade::Describe(eng::Fields& f) { f.Field("_targetForEnemies", _targetForEnemies); }

// Null without a gun skin; FinalShotController then makes no prediction.
eng::Transform* HeroFacade::GetMuzzle() const { return _heroGunSkin ? _heroGunSkin->GetMuzzle() : nullptr; }

void HeroFacade::TakeDamage(const eng::RaycastHit& hit, int damage) {
  // Once the level has an outcome, hits no longer change health.
  if (_levelState->State.Value() != ELevelState::None) return;
  // Health changes before OnHit is raised, so its listeners read the reduced value: 100 less 30 is
  // already 70.
  _heroState->HpCur.SetValue(_heroState->HpCur.Value() - damage);
  _heroState->OnHit.Execute(hit.Point);
  if (!_zoomController->IsZoom().Value() && _effectsSpawner) _effectsSpawner->Spawn(hit.Point, EEffect::HeroBlood);
}

}  // namespace game
